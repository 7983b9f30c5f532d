/*
 * Puts a password field and three buttons in one row, each button showing one kind of notice. The
 * first two call the notice classes directly on the GUI thread, while the corner pop-up gets its
 * text from a short-lived worker thread.
 */
#include "NoticesDemo.h"

#include "framework/notices/DlgRightBottomMessage.h"
#include "framework/notices/NotifierManager.h"
#include "framework/notices/ToastLabel.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>

NoticesDemo::NoticesDemo(QWidget* parent)
    : QWidget(parent)
    , m_field(new QLineEdit(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_field->setPlaceholderText(QStringLiteral("Old password"));
    m_field->setEchoMode(QLineEdit::Password);
    layout->addWidget(m_field);

    auto* notice = new QPushButton(QStringLiteral("Notices"), this);
    connect(notice, &QPushButton::clicked, this, [] {
        DURID::NotifierManager* manager = DURID::NotifierManager::instance();
        // One click raises both notices, so success and failure can be compared side by side.
        manager->notify(QStringLiteral("Change password"), QCoreApplication::translate("QObject", "K6403_OperationSuccess"),
                        DURID::NotifyInformation, QStringLiteral("#"));
        manager->notify(QStringLiteral("Change password"), QCoreApplication::translate("QObject", "K6404_OperationFail"),
                        DURID::NotifyFailure, QStringLiteral("#"));
    });
    layout->addWidget(notice);

    auto* toast = new QPushButton(QStringLiteral("Toast"), this);
    connect(toast, &QPushButton::clicked, this, [this] {
        // The field is passed as the widget the toast belongs to, which is why this handler alone
        // captures the page.
        DURID::ToastLabel::pop(m_field, QStringLiteral("The old password is empty"), DURID::OrientationBottom, 12, 3000);
    });
    layout->addWidget(toast);

    auto* popup = new QPushButton(QStringLiteral("Corner pop-up"), this);
    connect(popup, &QPushButton::clicked, this, [] {
        // Made on the GUI thread; any thread may then send to it.
        DlgRightBottomMessage* corner = DlgRightBottomMessage::GetInstance();
        QThread* worker = QThread::create([corner] { corner->SendMessage(QStringLiteral("Channel 4 of NVR-01 is back online")); });
        // Connected before start, so even a worker that ends at once is deleted. It has no parent,
        // so nothing else would free it.
        connect(worker, &QThread::finished, worker, &QObject::deleteLater);
        worker->start();
    });
    layout->addWidget(popup);
}
