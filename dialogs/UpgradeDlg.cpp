/*
 * Offers an upgrade, downloads the installer, then its signature, and starts the installer only
 * when both fit together. DlgShow() switches between the offer, download and failure pages, and
 * the single button acts by the page shown. The two requests run one after the other through the
 * same slots, with m_phase telling them apart and m_reply holding the one in progress. While
 * m_filePath is set, the file on disk belongs to the dialog and is deleted on cancel, failure or
 * closing; a successful start clears the path.
 */
#include "dialogs/UpgradeDlg.h"

#include "dialogs/InstallerSignature_p.h"
#include "foundation/IniSettings.h"
#include "foundation/VADEvuzore.h"
#include "foundation/widgets/WidgetStyling_p.h"
#include "framework/notices/MessageBox.h"
#include "platform/DetachedStart.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLabel>
#include <QMovie>
#include <QNetworkAccessManager>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

namespace {

// These names serve twice: compared with the configured language in any letter case, and, in the
// spelling given here, as the key of the release notes. A language not in the list leaves the
// notes empty.
const char* const kLanguages[] = {
    "Chinese",  "English",   "Portugal", "Turkish",   "Russian",    "French",     "Italian",  "Spanish",
    "Japanish", "German",    "Polish",   "Romanian",  "Hungarian",  "Finnish",    "Estonian", "Korean",
    "Farsi",    "Dansk",     "Czechish", "Slovakian", "Croatian",   "Dutch",      "Greek",    "Ukrainian",
    "Swedish",  "Serbian",   "Vietnamese", "Lithuanian", "Filipino", "Arabic",    "Catalan",  "Latvian",
    "Thai",     "Hebrew",    "Bosnian",  "Traditional",
};

// A signature is 64 bytes; anything much longer is not one.
const int kSignatureLimit = 1024;
const int kKeyLimit = 64 * 1024;

QString translated(const char* key)
{
    return QCoreApplication::translate("QObject", key);
}

QString upgradeFolder()
{
    return VADEvuzore::GetModuleFileInformations() + QStringLiteral("/UpgradeExe");
}

// Travels through the void* context of Platform::checkOpenFile() to checkSignature(), which writes
// the reason of a failure back into why.
struct SignatureCheck
{
    QByteArray key;
    QByteArray signature;
    QString why;
};

bool checkSignature(const uchar* data, qint64 size, void* context)
{
    auto* check = static_cast<SignatureCheck*>(context);
    return InstallerSignature::verify(check->key, data, size, check->signature, &check->why);
}

// Used for the installer and for its signature, so both follow the same redirect rule.
QNetworkRequest requestFor(const QString& address)
{
    QNetworkRequest request{QUrl(address)};
    // A redirect is answered as such and refused: only the address itself
    // gives the installer.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    return request;
}

} // namespace

UpgradeDlg::UpgradeDlg(QWidget* parent)
    : CustomFrame(parent)
    , m_network(new QNetworkAccessManager(this))
{
    setFixedSize(612, 420);

    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("lblUpgradeTitle"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setGeometry(36, 37, 200, 24);

    m_notes = new QTextEdit(this);
    m_notes->setObjectName(QStringLiteral("txtUpgradeNotes"));
    m_notes->setReadOnly(true);
    m_notes->setAcceptRichText(false);
    m_notes->setAlignment(Qt::AlignTop);
    m_notes->setFixedSize(540, 295);
    // Places are derived from one another, so each widget needs its geometry before the next one
    // is set. QRect::bottom() is y + height - 1: the title ends at 37 + 24 - 1 = 60, the notes
    // start at 65 and end at 359, and the version label starts at 369.
    m_notes->move(36, m_title->geometry().bottom() + 5);
    m_notes->setStyleSheet(QStringLiteral(
        ".QTextEdit{border-top: 1px solid rgb(66,72,84);border-bottom: 1px solid rgb(66,72,84);border-left:none;"
        "border-right:none;background:transparent;}"));

    m_current = new QLabel(this);
    m_current->setObjectName(QStringLiteral("lblUpgradeCurrent"));
    m_current->setTextFormat(Qt::PlainText);
    m_current->setGeometry(36, m_notes->geometry().bottom() + 10, 200, 24);

    m_btnUpgrade = new QPushButton(this);
    m_btnUpgrade->setObjectName(QStringLiteral("m_btnUpgrade"));
    m_btnUpgrade->setGeometry(m_notes->geometry().right() - 123, m_current->y(), 130, 24);

    m_failImage = new QLabel(this);
    m_failImage->setObjectName(QStringLiteral("failImage"));
    m_failImage->setGeometry(36, 37, 30, 30);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("upgradeProgress"));
    m_progress->setTextVisible(false);
    m_progress->setGeometry(36, m_title->geometry().bottom() + 3, 350, 16);

    m_percent = new QLabel(this);
    m_percent->setObjectName(QStringLiteral("lblUpgradePercent"));
    m_percent->setGeometry(m_progress->geometry().right() + 2, m_progress->y() - 2, 180, 24);

    m_animation = new QLabel(this);
    m_animation->setObjectName(QStringLiteral("lblUpgradeAnimation"));
    m_animation->setGeometry(36, m_progress->geometry().bottom() + 2, 540, 280);
    m_movie = new QMovie(VADEvuzore::GetStyleFolder() + QStringLiteral("image/UpgradeView.gif"), QByteArray(), this);
    m_animation->setMovie(m_movie);

    CustomFrame::setWindowTitle(translated("K0419_Upgrade"));
    connect(m_btnUpgrade, &QPushButton::clicked, this, &UpgradeDlg::onBtnUpgradeClicked);
    m_movie->start();
    // Comes last because it hides, moves and fills the widgets created above.
    DlgShow(ModeOffer);
}

UpgradeDlg::~UpgradeDlg()
{
    if (m_reply) {
        // Set before the abort, which emits errorOccurred and finished into this object's slots:
        // httpFinished() then only removes the file instead of going on.
        m_cancelled = true;
        m_reply->abort();
    }
    removeDownload();
}

// Every page starts from all these widgets hidden and shows its own. The button is never hidden;
// only its text changes, and onBtnUpgradeClicked() reads m_mode to know what it means.
void UpgradeDlg::DlgShow(int mode)
{
    m_mode = mode;
    for (QWidget* widget : {static_cast<QWidget*>(m_failImage), static_cast<QWidget*>(m_title),
                            static_cast<QWidget*>(m_notes), static_cast<QWidget*>(m_progress),
                            static_cast<QWidget*>(m_percent), static_cast<QWidget*>(m_animation),
                            static_cast<QWidget*>(m_current)})
        widget->hide();
    switch (mode) {
    case ModeOffer:
        m_title->move(36, 37);
        m_title->show();
        m_notes->show();
        // The failure page moves and enlarges this label, so the offer page sets its place again.
        m_current->setGeometry(m_notes->x(), m_notes->geometry().bottom() + 10, 200, 24);
        m_current->show();
        m_btnUpgrade->setText(translated("K4729_BtnUp"));
        TipDlg();
        break;
    case ModeDownload:
        m_title->move(36, 37);
        m_title->show();
        m_progress->show();
        m_percent->show();
        m_animation->show();
        m_btnUpgrade->setText(translated("K0010_Cancel"));
        UpDlg();
        break;
    case ModeFailed:
        m_failImage->show();
        // The image spans 36 to 65, which puts the title at 67.
        m_title->move(m_failImage->geometry().right() + 2, 37);
        m_title->show();
        m_current->setGeometry(87, 158, 260, 60);
        m_current->show();
        m_btnUpgrade->setText(translated("K4730_Close"));
        Faildlg();
        break;
    default:
        break;
    }
}

// Fills the offer page from two files, the installed version and the offered one, and builds
// m_downloadAddress on the way. startDownload() relies on that address, so this has to run before
// it.
void UpgradeDlg::TipDlg()
{
    const QString folder = VADEvuzore::GetModuleFileInformations();
    IniSettings installed(folder + QStringLiteral("/VEVVerInfo.ini"));
    // UTF-8: release notes are written in every language of the list.
    IniSettings offered(upgradeFolder() + QStringLiteral("/VEVUpdateInfo.ini"), "UTF-8");

    const QString version = installed.text(QStringLiteral("Version_Info/Version"));
    const QString innerVersion = installed.text(QStringLiteral("Version_Info/InnerVer"));
    // No update address of its own: the installation names it.
    const QString url = installed.text(QStringLiteral("Version_Info/Url"));
    // Characters 9 to 11 of the inner version choose the section of the offer: "ABCDEFGH123XY"
    // gives "123", and the keys read are "123/Version" and so on.
    const QString group = innerVersion.mid(8, 3);
    const QString newVersion = offered.text(group + QStringLiteral("/Version"));
    const QString newInnerVersion = offered.text(group + QStringLiteral("/InnerVer"));
    const QString prefix = offered.text(group + QStringLiteral("/PrefixName"));

    // The parts are joined with nothing between them, so Url has to end with its own separator:
    // "U/", "P" and "7" give "U/P7.exe". The signature is expected at the same address with ".sig"
    // added.
    m_downloadAddress = url + prefix + newInnerVersion + QStringLiteral(".exe");
    // One arg() call: a "%1" inside a value stays as it is.
    m_current->setText(QStringLiteral("%1:%2").arg(translated("K4726_NowVar"), version));
    m_title->setText(QStringLiteral("%1:%2,%3:").arg(translated("K4727_Ver"), newVersion, translated("K4728_UpInfo")));

    const QString language = IniSettings::toText(VADEvuzore::GetAppSetting(QStringLiteral("skin/language")));
    QString notes;
    for (const char* name : kLanguages) {
        if (language.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) {
            // An unquoted comma splits the value; the notes keep it as written
            // by hand, with its space.
            const QVariant value = offered.value(group + QLatin1Char('/') + QLatin1String(name));
            notes = value.type() == QVariant::StringList ? value.toStringList().join(QStringLiteral(", "))
                                                         : value.toString();
            break;
        }
    }
    // The file writes a paragraph break as two slashes and an n; "a//nb" becomes a, an empty line,
    // and b indented by three spaces.
    notes.replace(QStringLiteral("//n"), QStringLiteral("\r\n\r\n   "));
    m_notes->setPlainText(notes);
}

void UpgradeDlg::UpDlg()
{
    m_title->setText(translated("K4725_UpTitle"));
}

void UpgradeDlg::Faildlg()
{
    m_title->setText(translated("K4723_UpFail"));
    m_current->setText(translated("K4724_UpNetError"));
}

void UpgradeDlg::onBtnUpgradeClicked()
{
    switch (m_mode) {
    case ModeOffer:
        startDownload();
        break;
    case ModeDownload:
        askToCancel();
        break;
    case ModeFailed:
        reject();
        break;
    default:
        break;
    }
}

// Resets what an attempt leaves behind, opens the target file and only then sends the request, so
// that a folder that is missing or cannot be written fails before anything is fetched. QFile does
// not create the folder.
void UpgradeDlg::startDownload()
{
    const QDateTime now = QDateTime::currentDateTime();
    DlgShow(ModeDownload);
    m_filePath = upgradeFolder() + QLatin1Char('/') + now.toString(QStringLiteral("yyyyMMddHHmmss"))
        + QStringLiteral(".exe");
    m_cancelled = false;
    m_failed = false;
    m_written = 0;
    // -1 stands for a length the server has not told.
    m_expectedSize = -1;
    m_signature.clear();
    m_startPending = false;
    m_file.reset(new QFile(m_filePath));
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qWarning("upgrade: cannot write %s: %s", qUtf8Printable(m_filePath), qUtf8Printable(m_file->errorString()));
        m_file.reset();
        // Nothing was opened, so the path is dropped and removeDownload() will not delete a file
        // this attempt did not write.
        m_filePath.clear();
        DlgShow(ModeFailed);
        return;
    }
    m_phase = PhaseInstaller;
    m_reply = m_network->get(requestFor(m_downloadAddress));
    if (!m_reply) {
        removeDownload();
        DlgShow(ModeFailed);
        return;
    }
    connectReply();
    // Connected for the installer only; the small signature would otherwise move the bar again.
    connect(m_reply, &QNetworkReply::downloadProgress, this, &UpgradeDlg::httpDownloadProgress);
}

void UpgradeDlg::connectReply()
{
    connect(m_reply, &QNetworkReply::readyRead, this, &UpgradeDlg::httpReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &UpgradeDlg::httpFinished);
    connect(m_reply, &QNetworkReply::errorOccurred, this, &UpgradeDlg::httpError);
}

// The question runs its own event loop, so the download goes on behind it and may end, fail or
// even see the dialog destroyed. m_asking makes httpFinished() park a finished download in
// m_startPending rather than start an installer while the user is still deciding.
void UpgradeDlg::askToCancel()
{
    QPointer<UpgradeDlg> self(this);
    m_asking = true;
    const QMessageBox::StandardButton answer = DURID::MessageBox::Information(
        this, translated("K4705_Message"), translated("K4721_StrUpCancel"), QMessageBox::Ok | QMessageBox::Cancel);
    // After a deletion no member may be touched, not even m_asking.
    if (!self)
        return;
    m_asking = false;
    if (answer == QMessageBox::Ok) {
        // The download may have ended while the question was open.
        m_cancelled = true;
        m_startPending = false;
        // The abort ends in httpFinished(), which clears m_reply. A download already parked has no
        // reply left, so removeDownload() below deletes its file.
        if (m_reply)
            m_reply->abort();
        removeDownload();
        reject();
        return;
    }
    // The user chose to go on and the download had finished meanwhile, so the step held back is
    // done now.
    if (m_startPending) {
        m_startPending = false;
        checkAndStart();
    }
}

void UpgradeDlg::httpReadyRead()
{
    if (!m_reply)
        return;
    // After a failure the reply lives on until its queued abort; what still arrives is read and
    // dropped.
    if (m_failed) {
        m_reply->readAll();
        return;
    }
    if (m_phase == PhaseSignature) {
        m_signature += m_reply->readAll();
        // Checked on each arrival, so an endless answer is cut off early; httpFinished() checks
        // again after adding the last piece.
        if (m_signature.size() > kSignatureLimit)
            failDownload("the signature is too long");
        return;
    }
    if (!m_file)
        return;
    // An error page or a redirect is never written as an installer.
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status != 200) {
        qWarning("upgrade: the server answered %d", status);
        failDownload("no installer at the address");
        return;
    }
    const QByteArray data = m_reply->readAll();
    // write() gives -1 on an error and may give less than asked, and both differ from the size.
    if (m_file->write(data) != data.size()) {
        qWarning("upgrade: cannot write %s: %s", qUtf8Printable(m_filePath), qUtf8Printable(m_file->errorString()));
        failDownload("write error");
        return;
    }
    // checkAndStart() compares this count with the size of the file on disk.
    m_written += data.size();
}

void UpgradeDlg::httpDownloadProgress(qlonglong bytesRead, qlonglong totalBytes)
{
    // The total is -1 when the server gives no length; the bar then stays as it is.
    if (totalBytes <= 0)
        return;
    // Multiplied before dividing, since the integer division would otherwise give 0 until the end:
    // 3 of 8 bytes is 300 / 8 = 37.
    const qint64 percent = qint64(bytesRead) * 100 / qint64(totalBytes);
    m_percent->setText(QStringLiteral("%1 %2%").arg(translated("K4722_UpgradeProgress"), QString::number(percent)));
    m_progress->setMaximum(100);
    m_progress->setValue(int(qBound<qint64>(0, percent, 100)));
}

// Qt emits finished after this signal, so only the flag and the page change here; httpFinished()
// releases the reply and removes the file.
void UpgradeDlg::httpError(QNetworkReply::NetworkError errorCode)
{
    if (!m_cancelled)
        qWarning("upgrade: download failed (%d)", int(errorCode));
    m_failed = true;
    DlgShow(ModeFailed);
}

// Ends both phases: a complete installer leads to the signature request, a complete signature to
// checkAndStart(). Each failure removes the file and shows the failure page.
void UpgradeDlg::httpFinished()
{
    QNetworkReply* reply = m_reply;
    // A late signal from a reply that is no longer the current one is ignored.
    if (!reply || reply != sender())
        return;
    // Cleared first, because requestSignature() stores the next reply here. The old one is still
    // emitting this signal, so it is deleted later, not now.
    m_reply = nullptr;
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool failed = m_failed || reply->error() != QNetworkReply::NoError || status != 200;

    if (m_phase == PhaseInstaller) {
        bool written = true;
        if (m_file) {
            // Data may still sit in QFile's buffer, so a full disk can show up only at the flush
            // or the close, and both results count.
            written = m_file->flush();
            m_file->close();
            written = written && m_file->error() == QFileDevice::NoError;
            m_file.reset();
        }
        // Tested before the failure, since an abort also sets an error. Whoever cancelled closes
        // the dialog.
        if (m_cancelled) {
            removeDownload();
            return;
        }
        if (failed || !written) {
            removeDownload();
            DlgShow(ModeFailed);
            return;
        }
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        m_expectedSize = length.isValid() ? length.toLongLong() : -1;
        requestSignature();
        return;
    }

    // Takes the bytes that no readyRead has delivered yet.
    if (!failed)
        m_signature += reply->readAll();
    if (m_cancelled) {
        removeDownload();
        return;
    }
    if (failed || m_signature.size() > kSignatureLimit) {
        qWarning("upgrade: no signature for the installer (%d)", status);
        removeDownload();
        DlgShow(ModeFailed);
        return;
    }
    if (m_asking) {
        m_startPending = true;
        return;
    }
    checkAndStart();
}

void UpgradeDlg::requestSignature()
{
    m_phase = PhaseSignature;
    m_signature.clear();
    m_reply = m_network->get(requestFor(m_downloadAddress + QStringLiteral(".sig")));
    if (!m_reply) {
        removeDownload();
        DlgShow(ModeFailed);
        return;
    }
    connectReply();
}

// Compares sizes, checks the signature and starts the installer, all through one descriptor. The
// path is not looked up again in between, so the file that was checked is the file that starts.
void UpgradeDlg::checkAndStart()
{
    SignatureCheck check;
    check.signature = m_signature;
    QFile keyFile(VADEvuzore::GetModuleFileInformations() + QLatin1Char('/') + InstallerSignature::keyFileName());
    // A missing key file is not reported here: the key stays empty and verify() refuses it.
    if (keyFile.open(QIODevice::ReadOnly))
        check.key = keyFile.read(kKeyLimit);

    const int fd = Platform::openForStart(m_filePath);
    const qint64 size = Platform::openFileSize(fd);
    bool ok = fd >= 0;
    if (!ok) {
        // The size must equal the bytes written and, if the server gave one, the announced length:
        // with 5000 bytes written and 6000 announced, a 5000-byte file is incomplete.
        check.why = QStringLiteral("the downloaded file cannot be opened");
    } else if (size != m_written || (m_expectedSize >= 0 && size != m_expectedSize)) {
        check.why = QStringLiteral("the downloaded file is incomplete");
        ok = false;
    } else {
        ok = Platform::checkOpenFile(fd, &checkSignature, &check);
    }
    if (ok && !Platform::startDetachedFile(fd)) {
        check.why = QStringLiteral("the installer does not start");
        ok = false;
    }
    // Closed before removeDownload(), as some systems refuse to delete an open file.
    Platform::closeFile(fd);
    if (!ok) {
        qWarning("upgrade refused: %s", qUtf8Printable(check.why));
        removeDownload();
        DlgShow(ModeFailed);
        return;
    }
    // The running installer keeps its file.
    m_filePath.clear();
    accept();
}

// Marks the attempt as failed and shows it at once; the file is removed when the aborted reply
// reaches httpFinished().
void UpgradeDlg::failDownload(const char* why)
{
    qWarning("upgrade: %s", why);
    m_failed = true;
    DlgShow(ModeFailed);
    // Once the reply's own signal has returned: an error status of its own
    // may still be on its way, and a finished reply ignores the abort.
    if (m_reply) {
        // A local copy, because m_reply may have changed when the timer fires. The reply is also
        // the timer's context, so the call is dropped if the reply is deleted first.
        QNetworkReply* reply = m_reply;
        QTimer::singleShot(0, reply, [reply]() { reply->abort(); });
    }
}

// Closes before deleting and clears both members, so a repeated call does nothing. Several paths
// rely on that, such as an abort followed by a direct call.
void UpgradeDlg::removeDownload()
{
    if (m_file) {
        m_file->close();
        m_file.reset();
    }
    if (!m_filePath.isEmpty()) {
        QFile::remove(m_filePath);
        m_filePath.clear();
    }
}

// Accepting and rejecting both end here. Any result but Accepted stops the request and removes the
// file; clearing m_startPending keeps askToCancel() from starting a parked installer after the
// dialog has closed.
void UpgradeDlg::done(int result)
{
    if (result != QDialog::Accepted && m_reply) {
        m_cancelled = true;
        m_reply->abort();
    }
    if (result != QDialog::Accepted) {
        m_startPending = false;
        removeDownload();
    }
    CustomFrame::done(result);
}

void UpgradeDlg::paintEvent(QPaintEvent* event)
{
    // The style sheet's background goes first, so that what CustomFrame paints lies on top of it.
    Brennix::paintStyledBackground(this);
    CustomFrame::paintEvent(event);
}
