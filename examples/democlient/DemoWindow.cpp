/*
 * Lays out the demo's small themed window as one two-column grid: a heading across both columns,
 * label and value pairs below it, then the buttons and the notices in the second column. The
 * constructor does all the work, and the widgets belong to the window, so no pointers to them are
 * kept.
 */
#include "DemoWindow.h"

#include "foundation/Applicatioin.h"
#include "foundation/VADEvuzore.h"
#include "FramelessDemo.h"
#include "NoticesDemo.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

DemoWindow::DemoWindow(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DemoWindow"));
    setWindowTitle(QStringLiteral("Brennix demo client"));
    resize(640, 400);

    auto* layout = new QGridLayout(this);
    auto* heading = new QLabel(QStringLiteral("Brennix demo client"), this);
    heading->setObjectName(QStringLiteral("DemoHeading"));
    layout->addWidget(heading, 0, 0, 1, 2);

    auto* app = DURID::Applicatioin::GetApp();
    // Without an application object the value stays empty; otherwise it reads like "1920 x 1080".
    const QString screen = app ? QStringLiteral("%1 x %2").arg(app->GetScreenMinWidth()).arg(app->GetScreenMinHeight())
                               : QString();
    layout->addWidget(new QLabel(QStringLiteral("Smallest screen"), this), 1, 0);
    layout->addWidget(new QLabel(screen, this), 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("Style folder"), this), 2, 0);
    layout->addWidget(new QLabel(VADEvuzore::GetStyleFolder(), this), 2, 1);

    auto* user = new QLineEdit(this);
    user->setPlaceholderText(QCoreApplication::translate("QObject", "K0001_Username"));
    VADEvuzore::SetImageInEditFront(QStringLiteral(":res/default/image/common/user.png"), user);
    layout->addWidget(new QLabel(QCoreApplication::translate("QObject", "K0001_Username"), this), 3, 0);
    layout->addWidget(user, 3, 1);

    auto* button = new QPushButton(VADEvuzore::getCommonIcon(QStringLiteral("info")),
                                   QCoreApplication::translate("QObject", "K0009_Save"), this);
    layout->addWidget(button, 4, 1);

    auto* frameless = new QPushButton(QStringLiteral("Frameless window"), this);
    // Made without a parent, the window does not depend on this one; it sets WA_DeleteOnClose, so
    // closing it frees it.
    connect(frameless, &QPushButton::clicked, this, []() { (new FramelessDemoWindow)->show(); });
    layout->addWidget(frameless, 5, 1);
    layout->addWidget(new NoticesDemo(this), 6, 1);
    // Row 7 is empty and takes the spare height, which keeps rows 0 to 6 together at the top.
    layout->setRowStretch(7, 1);
}
