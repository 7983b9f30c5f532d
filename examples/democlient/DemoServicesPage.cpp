/*
 * Puts three library dialogs behind buttons and reports how each action ended in one shared label.
 * The about and note dialogs run directly, while the upgrade takes two stages: checkForUpgrade()
 * fetches the update list over the network, and its finished handler passes the bytes to
 * offerUpgrade(). That method lays out the files on disk before it opens the upgrade dialog. The
 * update folder is shared by the whole process and has to be set before the upgrade button is of
 * use.
 */
#include "DemoServicesPage.h"

#include "DemoPages.h"

#include "dialogs/CopyRightDlg.h"
#include "dialogs/EventHandleMsgWidget.h"
#include "dialogs/UpgradeDlg.h"
#include "foundation/IniSettings.h"
#include "foundation/VADEvuzore.h"

#include <QDir>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString s_updateFolder;

// What the demo says it runs: the inner version picks the group of the
// update file (its characters 9 to 11, "100").
const char kInstalledVersion[] = "1.0.0";
const char kInnerVersion[] = "BRENNIX-100-0001";

} // namespace

// The text must end with a slash, because the file name is appended to it directly. An empty one
// turns the upgrade check into a hint on how to start the demo.
void DemoServicesPage::setUpdateFolder(const QString& url)
{
    s_updateFolder = url;
}

DemoServicesPage::DemoServicesPage()
    : PageBase(DemoServices)
    , m_network(new QNetworkAccessManager(this))
{
    SetLabelText(QStringLiteral("About and upgrade"));
    const QIcon icon = VADEvuzore::getCommonIcon(QStringLiteral("info"));
    SetIcon({{EmButtonNormal, icon}, {EmButtonCurrent, icon}, {EmButtonBindScreen, icon}});

    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("About, event note and upgrade"), this);
    title->setObjectName(QStringLiteral("DemoHeading"));
    QFont font = title->font();
    font.setPointSize(font.pointSize() + 4);
    title->setFont(font);
    layout->addWidget(title);

    // Each entry pairs a caption with the method its button calls, so a further action needs only
    // another entry here.
    const QList<QPair<QString, void (DemoServicesPage::*)()>> actions{
        {QStringLiteral("About this client"), &DemoServicesPage::showAbout},
        {QStringLiteral("Write an event note"), &DemoServicesPage::writeNote},
        {QStringLiteral("Check for an upgrade"), &DemoServicesPage::checkForUpgrade},
    };
    for (const auto& action : actions) {
        auto* button = new QPushButton(action.first, this);
        connect(button, &QPushButton::clicked, this, action.second);
        layout->addWidget(button);
    }
    m_result = new QLabel(this);
    m_result->setWordWrap(true);
    // Notes and network errors come from outside the page; as plain text, any markup in them is
    // shown literally.
    m_result->setTextFormat(Qt::PlainText);
    m_result->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_result);
    layout->addStretch();
}

void DemoServicesPage::showAbout()
{
    DURID::CopyRightDlg about(this);
    about.exec(DURID::ShowApplicationModal);
}

void DemoServicesPage::writeNote()
{
    EventHandleMsgWidget note(this, false);
    // Only the result 1 counts as submitted; any other way out discards the text.
    if (note.exec(DURID::ShowApplicationModal) != 1) {
        m_result->setText(QStringLiteral("The note was closed without submitting."));
        return;
    }
    QString text = note.GetNotes();
    // Paragraph separators (U+2029) become newlines, so two paragraphs show as two lines in the
    // plain label.
    text.replace(QChar(QChar::ParagraphSeparator), QLatin1Char('\n'));
    m_result->setText(QStringLiteral("Submitted note:\n%1").arg(text));
}

void DemoServicesPage::checkForUpgrade()
{
    if (s_updateFolder.isEmpty()) {
        m_result->setText(QStringLiteral("Start the demo with tools/demo.sh --upgrade-test-server to check a "
                                         "loopback update folder."));
        return;
    }
    m_result->setText(QStringLiteral("Asking %1 ...").arg(s_updateFolder));
    QNetworkReply* reply = m_network->get(QNetworkRequest(QUrl(s_updateFolder + QStringLiteral("VEVUpdateInfo.ini"))));
    // The request runs in the background. With the page as context object, the handler is not
    // called once the page is gone. The reply is freed by deleteLater() because it is still
    // sending its signal here.
    connect(reply, &QNetworkReply::finished, this, [this, reply]() {
        reply->deleteLater();
        if (reply->error() != QNetworkReply::NoError) {
            m_result->setText(QStringLiteral("The update folder does not answer: %1").arg(reply->errorString()));
            return;
        }
        offerUpgrade(reply->readAll());
    });
}

void DemoServicesPage::offerUpgrade(const QByteArray& updateInfo)
{
    // What a client does before it offers the upgrade: its own version and
    // update address, and the update folder's list beside the installers.
    const QString folder = VADEvuzore::GetModuleFileInformations();
    // The result needs no check of its own: without the folder, the open below fails and is
    // reported.
    QDir().mkpath(folder + QStringLiteral("/UpgradeExe"));
    QFile offered(folder + QStringLiteral("/UpgradeExe/VEVUpdateInfo.ini"));
    if (!offered.open(QIODevice::WriteOnly | QIODevice::Truncate) || offered.write(updateInfo) != updateInfo.size()) {
        m_result->setText(QStringLiteral("Cannot write %1").arg(offered.fileName()));
        return;
    }
    // Closing flushes the list to disk before the dialog opens.
    offered.close();
    {
        // The block ends the life of the settings object before the dialog is built. The dialog is
        // handed no version or address, so these files have to be complete by then.
        IniSettings installed(folder + QStringLiteral("/VEVVerInfo.ini"));
        installed.setValue(QStringLiteral("Version_Info/Version"), QLatin1String(kInstalledVersion));
        installed.setValue(QStringLiteral("Version_Info/InnerVer"), QLatin1String(kInnerVersion));
        installed.setValue(QStringLiteral("Version_Info/Url"), s_updateFolder);
    }
    UpgradeDlg upgrade(this);
    const int result = upgrade.exec();
    m_result->setText(result == QDialog::Accepted
                          ? QStringLiteral("The installer was checked and started.")
                          : QStringLiteral("No upgrade was started."));
}
