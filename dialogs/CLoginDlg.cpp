#include "dialogs/CLoginDlg.h"

#include "dialogs/ui_CLoginDlg.h"

#include "foundation/Applicatioin.h"
#include "foundation/IniSettings.h"
#include "foundation/VADEvuzore.h"
#include "framework/FrameLessTitleBar.h"
#include "framework/FramelessDrag_p.h"
#include "framework/notices/MessageBox.h"
#include "sdk/deruvi/CZyString.h"
#include "sdk/deruvi/CZyTime.h"
#include "sdk/varevover/VaREvover.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace {

const char kConfigFile[] = "Config.ini";
const char kEnglish[] = "English";

// Lock-out codes of the client library and how long each lock lasts.
struct LockStep
{
    int code;
    qint64 milliseconds;
    const char* key;
};
const LockStep kLockSteps[3] = {
    {static_cast<int>(0x80020007), 300000, "login/locktime1"},
    {static_cast<int>(0x80020064), 900000, "login/locktime2"},
    {static_cast<int>(0x80020065), 3600000, "login/locktime3"},
};

// Reported for an address that is not tried: the client library's code for
// an invalid argument, which maps to the generic message.
const int kInvalidAddress = static_cast<int>(0x80000003);

QString textOf(const char* key)
{
    return QCoreApplication::translate("QObject", key);
}

QVariant setting(const char* key)
{
    return VADEvuzore::GetAppSetting(QLatin1String(key));
}

QString settingText(const char* key)
{
    return IniSettings::toText(setting(key));
}

// The file keeps the remembered password: when the dialog is the first to
// write it, only its owner may read it. Qt's settings writer keeps the mode
// of the file it replaces.
void ensurePrivateConfig()
{
    const QString path = QDir::current().absoluteFilePath(QLatin1String(kConfigFile));
    if (QFileInfo::exists(path))
        return;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void writeSetting(const QString& key, const QVariant& value)
{
    ensurePrivateConfig();
    VADEvuzore::SetAppSetting(key, value);
}

// A secret goes only into a file nobody else may read, whoever made it: the
// client (the demo does) may have made it first, readable by all.
void writeSecret(const char* key, const QString& secret)
{
    ensurePrivateConfig();
    const QString path = QDir::current().absoluteFilePath(QLatin1String(kConfigFile));
    if (!secret.isEmpty() && QFileInfo::exists(path)
        && !QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        qWarning("Not keeping the password: %s cannot be made readable by its owner only", qPrintable(path));
        VADEvuzore::SetAppSetting(QLatin1String(key), QString());
        return;
    }
    VADEvuzore::SetAppSetting(QLatin1String(key), secret);
}

// The server entries kept, most recent first.
constexpr int kMaxServerEntries = 20;

bool hasControlCharacter(const QString& text)
{
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return true;
    }
    return false;
}

void writeSetting(const char* key, const QVariant& value)
{
    writeSetting(QLatin1String(key), value);
}

bool isHostName(const QString& host)
{
    static const QRegularExpression name(QStringLiteral(
        "^[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?(\\.[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*$"));
    return host.size() <= 253 && name.match(host).hasMatch();
}

bool isDottedNumber(const QString& host)
{
    static const QRegularExpression numbers(QStringLiteral("^[0-9.]+$"));
    return numbers.match(host).hasMatch();
}

// Four decimal parts without leading zeros, as "010" reads as 8 to a
// resolver; the unspecified address is no server.
bool isDottedQuad(const QString& host)
{
    static const QRegularExpression quad(QStringLiteral(
        "^(0|[1-9][0-9]{0,2})\\.(0|[1-9][0-9]{0,2})\\.(0|[1-9][0-9]{0,2})\\.(0|[1-9][0-9]{0,2})$"));
    return quad.match(host).hasMatch() && VADEvuzore::isValidIP(host) && host != QLatin1String("0.0.0.0");
}

// "::", or "0.0.0.0" written as an IPv4-mapped IPv6 address.
bool isUnspecified(const QHostAddress& address)
{
    bool mapped = false;
    const quint32 v4 = address.toIPv4Address(&mapped);
    return address == QHostAddress(QHostAddress::AnyIPv6) || (mapped && v4 == 0);
}

// A name whose last label is a number ("vms.123", "0x7f.0.0.1", "0x7f000001")
// is an address in another notation to a resolver, not a name.
bool endsInNumber(const QString& host)
{
    static const QRegularExpression number(QStringLiteral("^([0-9]+|0[xX][0-9A-Fa-f]*)$"));
    return number.match(host.section(QLatin1Char('.'), -1)).hasMatch();
}

} // namespace

CLoginDlg::CLoginDlg(QWidget* parent)
    : DURID::FrameLessDialog(parent, Qt::WindowCloseButtonHint)
    , m_ui(new Ui_CLoginDlg)
    , m_drag(new DURID::FramelessDrag(this))
{
    m_ui->setupUi(this);
    // The form covers the whole dialog and brings its own title row.
    GetTitleBar()->hide();
    shareCheckBoxRows();
    SetTitleHightlighted(false);
    m_firstLanguageChange = true;
    retranslate();
    setObjectName(QStringLiteral("logindlg"));
    initUI();

    // Stopped and connected to nothing: a client that counts down connects it
    // to OnTimer, sets its interval and starts it.
    m_countdown = new QTimer(this);
    m_countdown->setObjectName(QStringLiteral("countdownTimer"));
    m_ticks = 0;
    connect(m_ui->btnMinimized, &QPushButton::clicked, this, &CLoginDlg::onMinSize);

    readLockTimes();
}

CLoginDlg::~CLoginDlg() = default;

void CLoginDlg::initUI()
{
    setWindowTitle(textOf("K4704_PageLogin"));
    m_ui->closeButton->installEventFilter(this);
    m_ui->cboxServer->installEventFilter(this);
    m_ui->passwordEdit->setMaxLength(32);
    m_ui->userNameEdit->setMaxLength(32);
    setWindowFlags(Qt::Sheet | Qt::FramelessWindowHint);

    initLanguageCombobox();

    VADEvuzore::SetImageInEditFront(QStringLiteral(":res/default/image/ico_user.png"), m_ui->userNameEdit);
    VADEvuzore::SetImageInEditFront(QStringLiteral(":res/default/image/ico_password.png"), m_ui->passwordEdit);

    writeSetting("skin/solution", QStringLiteral("Skin/default"));

    m_ui->userNameEdit->setText(settingText("login/user"));
    const int save = setting("login/save").toInt();
    const int userSwitch = setting("login/switch").toInt();
    const int packet = setting("recpic/packet_type").toInt();
    m_ui->savePwdBox->setChecked(save != 0);

    QString stored;
    if ((save != 0 || userSwitch != 0) && packet == 0) {
        stored = settingText("login/pwd");
        QString plain;
        m_ui->passwordEdit->setText(VADEvuzore::DecryptStringEx(stored, plain) ? plain : QString());
    } else {
        m_ui->passwordEdit->clear();
        m_ui->savePwdBox->setChecked(false);
    }

    const int autoLogin = setting("login/autologin").toInt();
    if ((autoLogin != 0 && m_ui->savePwdBox->isChecked()) || userSwitch != 0) {
        m_ui->autologinBox->setChecked(autoLogin != 0);
        QString plain;
        if (!VADEvuzore::DecryptStringEx(stored, plain)) {
            m_ui->passwordEdit->clear();
            // Only a stored password that does not decrypt is a failure; with
            // nothing stored (a switch without a remembered password) the
            // dialog just waits for the user.
            if (!stored.isEmpty()) {
                // Shown from the event loop, never from a half-built dialog.
                QTimer::singleShot(0, this, [this]() {
                    DURID::MessageBox::Information(this, textOf("K4705_Message"), textOf("K4706_ErrPassword"));
                });
            }
        }
    } else {
        m_ui->autologinBox->setChecked(false);
    }

    // The user starts typing where something is missing: the password when
    // only the user name is known, the user name otherwise.
    const bool onlyPassword = !m_ui->userNameEdit->text().isEmpty() && m_ui->passwordEdit->text().isEmpty();
    (onlyPassword ? m_ui->passwordEdit : m_ui->userNameEdit)->setFocus(Qt::OtherFocusReason);
    setUnLockStyle(false);

    // One entry per server, no entry a line edit could not hold, and only the
    // most recent ones.
    const QStringList storedServers = setting("server/address").toStringList();
    QStringList servers = storedServers;
    servers.removeDuplicates();
    servers.erase(std::remove_if(servers.begin(), servers.end(), hasControlCharacter), servers.end());
    if (servers.size() > kMaxServerEntries)
        servers.erase(servers.begin() + kMaxServerEntries, servers.end());
    if (servers != storedServers)
        writeSetting("server/address", servers);
    m_serverList = servers;
    m_ui->cboxServer->addItems(m_serverList);
    connect(m_ui->cboxServer, QOverload<int>::of(&QComboBox::activated), this, &CLoginDlg::OnAddrChanged);
    connect(m_ui->cboxServer, &QComboBox::editTextChanged, this, &CLoginDlg::OnEditgServreAddr);
    connect(m_ui->edtPort, &QLineEdit::editingFinished, this, &CLoginDlg::OnEditServerPort);

    int index = static_cast<int>(qMin<uint>(setting("server/default").toUInt(), INT_MAX));
    if (index >= m_serverList.size())
        index = 0;
    m_ui->cboxServer->setCurrentIndex(index);
    OnAddrChanged(index);
}

void CLoginDlg::initLanguageCombobox()
{
    const QString folder = QDir::currentPath() + QStringLiteral("/Languages/");
    m_languagesFile = QStringLiteral("%1languages.ini").arg(folder);
    SearchQMFile(folder);

    QString current = settingText("skin/language");
    if (current.isEmpty())
        current = QLatin1String(kEnglish);
    const IniSettings languages(m_languagesFile, "UTF8");
    const QString shown = languages.text(QStringLiteral("Languages/") + current);

    ComboBox* box = m_ui->languageComboBox;
    int english = -1;
    int chosen = -1;
    for (int i = 0; i < box->count(); ++i) {
        const QString item = box->itemText(i);
        if (item == shown) {
            chosen = i;
            break;
        }
        if (item == QLatin1String(kEnglish))
            english = i;
    }
    if (chosen < 0)
        chosen = english < 0 ? 0 : english;
    if (chosen >= box->count())
        return;
    // An entry that is already current sends no change: load it here, the
    // English fallback too, so the box never names a language not loaded.
    if (chosen == box->currentIndex())
        on_languageComboBox_currentIndexChanged(box->itemText(chosen));
    else
        box->setCurrentIndex(chosen);
}

void CLoginDlg::SearchQMFile(const QString& folder)
{
    const IniSettings languages(m_languagesFile, "UTF8");
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir()) {
            // A link back up the tree would never end.
            if (!entry.isSymLink())
                SearchQMFile(entry.filePath());
            continue;
        }
        const QString name = languages.text(QStringLiteral("Languages/") + entry.baseName());
        if (!name.isEmpty())
            m_ui->languageComboBox->addItem(name);
    }
}

void CLoginDlg::on_languageComboBox_currentIndexChanged(QString arg1)
{
    m_languageText = arg1;
    // The first entry added while the list fills sends one change.
    if (m_firstLanguageChange) {
        m_firstLanguageChange = false;
        return;
    }
    IniSettings languages(m_languagesFile, "UTF8");
    QSettings& settings = languages.settings();
    const QStringList keys = settings.allKeys();
    QString name;
    for (const QString& key : keys) {
        if (IniSettings::toText(settings.value(key)) != arg1)
            continue;
        const QStringList parts = key.split(QLatin1Char('/'));
        if (parts.size() != 2)
            return;
        name = parts.at(1);
        break;
    }
    if (name.isEmpty())
        return;
    if (VADEvuzore::initLanguage(name)) {
        writeSetting("skin/language", name);
    } else {
        VADEvuzore::initLanguage(QLatin1String(kEnglish));
        writeSetting("skin/language", QLatin1String(kEnglish));
    }
}

namespace {

// An AutoCheckBox keeps no copy of its text: when shortened, its tool tip
// holds the whole text.
QString wholeText(const AutoCheckBox* box)
{
    return box->toolTip().isEmpty() ? box->text() : box->toolTip();
}

} // namespace

QList<AutoCheckBox*> CLoginDlg::checkBoxes() const
{
    return {m_ui->chklunchsrv, m_ui->savePwdBox, m_ui->autologinBox};
}

void CLoginDlg::shareCheckBoxRows()
{
    // The local-server box sits at the end of the server row; each box fits
    // its text again whenever its width changes.
    m_ui->horizontalLayout_2->insertStretch(1, 1);
    for (AutoCheckBox* box : checkBoxes())
        box->installEventFilter(this);
}

void CLoginDlg::fitCheckBoxRows()
{
    // A box's room never follows the shortened text it shows: it is worked
    // out from the whole texts, measured in the skin's fonts, which the boxes
    // have once shown.
    const auto needs = [](AutoCheckBox* box) {
        return box->fontMetrics().horizontalAdvance(wholeText(box)) + 26;
    };
    const QMargins margins = m_ui->verticalLayout->contentsMargins();
    const int row = m_ui->widget->width() - margins.left() - margins.right();

    // Both texts whole when they fit; otherwise the one that needs less keeps
    // its whole text up to half the row, and the other takes the rest.
    const int room = row - qMax(0, m_ui->horizontalLayout->spacing());
    int save = needs(m_ui->savePwdBox);
    int automatic = needs(m_ui->autologinBox);
    if (save + automatic > room) {
        const int half = room / 2;
        if (save <= half)
            automatic = room - save;
        else if (automatic <= half)
            save = room - automatic;
        else
            save = automatic = half;
    }
    m_ui->savePwdBox->setMinimumWidth(save);
    m_ui->autologinBox->setMinimumWidth(automatic);
    m_ui->chklunchsrv->setMinimumWidth(
        qBound(0, needs(m_ui->chklunchsrv), row - m_ui->lblServer->sizeHint().width()));
}

void CLoginDlg::retranslate()
{
    m_ui->savePwdBox->setText(textOf("K0083_LoginSave"));
    m_ui->autologinBox->setText(textOf("K0084_AutoLogin"));
    m_ui->btnMinimized->setToolTip(textOf("K0072_Str_MinWindow"));
    m_ui->closeButton->setToolTip(textOf("K0070_Close"));
    if (isVisible())
        fitCheckBoxRows();
    // Only a running countdown shows a number.
    if (m_ticks > 0 && m_ticks < 10)
        m_ui->loginButton->setText(QString::number(10 - m_ticks));
    else
        m_ui->loginButton->setText(textOf("K0432_Login"));
}

void CLoginDlg::OnTimer()
{
    ++m_ticks;
    if (m_ticks < 10) {
        m_ui->loginButton->setText(QString::number(10 - m_ticks));
        return;
    }
    m_countdown->stop();
    m_ui->loginButton->setEnabled(true);
    m_ui->loginButton->setText(textOf("K0432_Login"));
}

void CLoginDlg::on_autologinBox_clicked(bool checked)
{
    if (checked)
        m_ui->savePwdBox->setChecked(true);
    writeSetting("login/autologin", m_ui->autologinBox->isChecked() ? 1 : 0);
}

void CLoginDlg::on_savePwdBox_clicked(bool checked)
{
    if (!checked)
        m_ui->autologinBox->setChecked(false);
}

void CLoginDlg::onMinSize(bool)
{
    showMinimized();
}

int CLoginDlg::exec()
{
    setWindowState(Qt::WindowMinimized);
    setWindowState(Qt::WindowActive);
    return DURID::FrameLessDialog::exec(DURID::ShowApplicationModal);
}

void CLoginDlg::on_closeButton_clicked()
{
    done(0);
    QCoreApplication::exit(0);
}

void CLoginDlg::setUnLockStyle(bool on)
{
    m_ui->savePwdBox->setVisible(!on);
    m_ui->languageComboBox->setVisible(!on);
    m_ui->loginButton->setVisible(!on);
    m_ui->userNameEdit->setEnabled(!on);
    if (on)
        m_ui->passwordEdit->clear();
}

void CLoginDlg::setSwitchUserStyle(bool on)
{
    m_ui->languageComboBox->setVisible(!on);
}

// ---- Server list -------------------------------------------------------------

void CLoginDlg::OnEditgServreAddr(QString)
{
}

void CLoginDlg::OnEditServerPort()
{
    OnServerUpdated(2);
}

void CLoginDlg::OnServerUpdated()
{
    OnServerUpdated(1);
}

void CLoginDlg::OnServerUpdated(int)
{
    QComboBox* box = m_ui->cboxServer;
    const QString host = box->lineEdit()->text();
    const QString port = m_ui->edtPort->text();
    const QString entry = QStringLiteral("%1:%2").arg(host, port);
    if (entry == box->itemText(box->currentIndex()))
        return;
    // Only an address that could be tried is kept (the attempt is refused
    // all the same).
    if (sessionAddress(mappedHost(host), port).isEmpty())
        return;
    // One entry per server, most recent first, and the box shows the same
    // list, so an index from the box selects the entry the user picked.
    m_serverList.removeAll(entry);
    m_serverList.prepend(entry);
    while (m_serverList.size() > kMaxServerEntries)
        m_serverList.removeLast();
    writeSetting("server/default", 0);
    writeSetting("server/address", m_serverList);
    syncServerBox(0);
}

void CLoginDlg::syncServerBox(int current)
{
    QComboBox* box = m_ui->cboxServer;
    const QString host = box->lineEdit()->text();
    const QSignalBlocker blocker(box);
    box->clear();
    box->addItems(m_serverList);
    box->setCurrentIndex(current);
    box->setEditText(host);
}

void CLoginDlg::OnAddrChanged(int index)
{
    QString host;
    QString port;
    const bool hasPort = splitServerEntry(m_ui->cboxServer->itemText(index), &host, &port);
    m_ui->cboxServer->setEditText(host);
    if (hasPort)
        m_ui->edtPort->setText(port);
    writeSetting("server/default", index);
}

QString CLoginDlg::mappedHost(const QString& host)
{
    // Host names have no letter case: "LOCALHOST" is "localhost" too.
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ? QStringLiteral("127.0.0.1") : host;
}

bool CLoginDlg::splitServerEntry(const QString& entry, QString* host, QString* port)
{
    if (entry.startsWith(QLatin1Char('['))) {
        // An address in brackets is split only after its "]"; anything else
        // after it leaves the entry whole (and no address).
        const int close = entry.indexOf(QLatin1Char(']'));
        if (close > 0 && close + 1 < entry.size() && entry.at(close + 1) == QLatin1Char(':')) {
            *host = entry.left(close + 1);
            *port = entry.mid(close + 2);
            return true;
        }
        *host = entry;
        return false;
    }
    const int colon = entry.lastIndexOf(QLatin1Char(':'));
    if (colon < 0) {
        *host = entry;
        return false;
    }
    *host = entry.left(colon);
    *port = entry.mid(colon + 1);
    return true;
}

QByteArray CLoginDlg::sessionAddress(const QString& host, const QString& port)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    if (!digits.match(port).hasMatch())
        return QByteArray();
    const int number = port.toInt();
    if (number < 1 || number > 65535)
        return QByteArray();

    QString plainHost;
    if (host.size() > 2 && host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']'))) {
        plainHost = host.mid(1, host.size() - 2);
        QHostAddress address;
        if (!address.setAddress(plainHost) || address.protocol() != QAbstractSocket::IPv6Protocol
            || !address.scopeId().isEmpty()
            || isUnspecified(address))
            return QByteArray();
    } else if (isDottedNumber(host)) {
        if (!isDottedQuad(host))
            return QByteArray();
        plainHost = host;
    } else if (isHostName(host) && !endsInNumber(host)) {
        plainHost = host;
    } else {
        return QByteArray();
    }

    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(plainHost, QUrl::StrictMode);
    url.setPort(number);
    url.setPath(QStringLiteral("/longpolling"));
    if (!url.isValid() || url.host().isEmpty())
        return QByteArray();
    return url.toEncoded();
}

// ---- Login ---------------------------------------------------------------------

void CLoginDlg::on_loginButton_clicked()
{
    loginFromButton();
}

void CLoginDlg::on_unLockButton_clicked()
{
    loginFromButton();
}

void CLoginDlg::loginFromButton()
{
    // A click reaching the dialog while its failure message is up starts no
    // second attempt.
    if (m_attempting)
        return;
    QPointer<CLoginDlg> self(this);
    m_attempting = true;
    if (m_ui->chklunchsrv->isChecked()) {
        if (auto* app = qobject_cast<DURID::Applicatioin*>(QCoreApplication::instance()))
            app->LunchLocalGalvanor();
    }
    const bool ok = self && TryLogin();
    if (!self)
        return;
    m_attempting = false;
    if (ok)
        accept();
    else
        writeSetting("login/switch", 0);
}

bool CLoginDlg::AutoLogin()
{
    if (!m_ui->autologinBox->isChecked() || m_attempting)
        return false;
    QPointer<CLoginDlg> self(this);
    m_attempting = true;
    const bool ok = TryLogin();
    if (self)
        m_attempting = false;
    return ok;
}

bool CLoginDlg::IsLogin() const
{
    return m_login;
}

void CLoginDlg::SetLogin(bool login)
{
    m_login = login;
}

bool CLoginDlg::TryLogin()
{
    m_user = m_ui->userNameEdit->text();
    m_password = m_ui->passwordEdit->text();
    m_host = m_ui->cboxServer->lineEdit()->text();
    m_port = m_ui->edtPort->text();
    OnServerUpdated(1);
    QPointer<CLoginDlg> self(this);
    const bool ok = MINI_login();
    if (self)
        m_login = ok;
    return ok;
}

bool CLoginDlg::MINI_login()
{
    // The password is kept only when the user asked for it to be.
    const bool keep = m_ui->savePwdBox->isChecked() || m_ui->autologinBox->isChecked();
    const QString storedPassword = keep ? VADEvuzore::EncryptStringEx(m_password) : QString();

    const QByteArray address = sessionAddress(mappedHost(m_host), m_port);
    void* handle = nullptr;
    int result = kInvalidAddress;
    // ZyCCreateServer returns within a bounded time and runs no event loop,
    // so nothing else of the dialog runs meanwhile.
    if (!address.isEmpty())
        result = ZyCCreateServer(&handle, address.constData(), m_user.toUtf8().constData(),
                                 m_password.toUtf8().constData(), 0);

    if (result == 0) {
        clearlocktime();
        ZyCEnableLongSession(handle, 1);
        if (auto* app = qobject_cast<DURID::Applicatioin*>(QCoreApplication::instance())) {
            app->SetUsername(m_user);
            app->SetServer(handle);
        }
        writeSetting("login/save", m_ui->savePwdBox->isChecked() ? 1 : 0);
        writeSetting("login/user", m_user);
        writeSecret("login/pwd", storedPassword);
        writeSetting("login/autologin", m_ui->autologinBox->isChecked() ? 1 : 0);
        return true;
    }

    QString message = textOf("K4707_ErrException").arg(result);
    switch (result) {
    case static_cast<int>(0x80020001):
        message = textOf("K4708_NoUser");
        break;
    case static_cast<int>(0x80020004):
        message = textOf("K4706_ErrPassword");
        clearlocktime();
        break;
    case static_cast<int>(0x80020008):
        message = textOf("K4710_StopUser");
        break;
    case -57:
        message = textOf("K6858_AlreadyLogged").arg(m_user);
        break;
    default:
        for (int i = 0; i < 3; ++i) {
            if (result == kLockSteps[i].code)
                message = lockMessage(i);
        }
        break;
    }
    DURID::MessageBox::Information(this, textOf("K4705_Message"), message);
    return false;
}

QString CLoginDlg::lockMessage(int index)
{
    std::unique_ptr<CZyTime>& lock = m_lockTime[index];
    CZyTime now(nullptr, 0);
    now.FillCurrentTime(false);
    // A lock that has run out is over: the new one starts now.
    if (!lock || lock->ToMSecsSinceEpoch() < now.ToMSecsSinceEpoch()) {
        auto fresh = std::make_unique<CZyTime>(nullptr, 0);
        fresh->FillCurrentTime(false);
        fresh->Add(kLockSteps[index].milliseconds);
        CZyString iso;
        iso.Empty(false);
        fresh->BuildISO8601(&iso);
        writeSetting(kLockSteps[index].key, QString::fromLatin1(iso.GetText()));
        lock = std::move(fresh);
    }
    CZyString shown;
    shown.Empty(false);
    lock->ToString(&shown, true);
    return textOf("K4709_LockUser") + QStringLiteral("   ") + QString::fromUtf8(shown.GetText());
}

void CLoginDlg::clearlocktime()
{
    for (std::unique_ptr<CZyTime>& lock : m_lockTime)
        lock.reset();
    for (const LockStep& step : kLockSteps)
        writeSetting(step.key, QString());
}

void CLoginDlg::readLockTimes()
{
    for (int i = 0; i < 3; ++i) {
        const QString stored = settingText(kLockSteps[i].key);
        if (stored.isEmpty())
            continue;
        auto time = std::make_unique<CZyTime>(nullptr, 0);
        // Unreadable text is no lock time; the next lock report sets one.
        if (time->ParseISO8601(stored.toLatin1().constData()) == 0)
            m_lockTime[i] = std::move(time);
    }
}

// ---- Events ----------------------------------------------------------------------

bool CLoginDlg::event(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
    return DURID::FrameLessDialog::event(event);
}

bool CLoginDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        for (AutoCheckBox* box : checkBoxes()) {
            if (watched == box)
                box->setText(wholeText(box));
        }
    }
    return DURID::FramelessForm::eventFilter(watched, event);
}

// These replace the frameless form's own handling: no border, no title bar.
void CLoginDlg::mousePressEvent(QMouseEvent* event)
{
    m_drag->startDrag(event);
}

void CLoginDlg::mouseReleaseEvent(QMouseEvent*)
{
    m_drag->release();
}

void CLoginDlg::mouseMoveEvent(QMouseEvent* event)
{
    m_drag->move(event);
}

void CLoginDlg::keyPressEvent(QKeyEvent* event)
{
    // Return logs in; nothing goes on to the frameless dialog, whose Return
    // would confirm and whose Escape would close.
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_ui->loginButton->isEnabled())
        on_loginButton_clicked();
}

void CLoginDlg::showEvent(QShowEvent*)
{
    m_ui->loginButton->setEnabled(true);
    fitCheckBoxRows();
}

void CLoginDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    DURID::FrameLessDialog::changeEvent(event);
}
