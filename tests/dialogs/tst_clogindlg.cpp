/*
 * Drives CLoginDlg through its named child widgets and checks what an attempt leaves behind:
 * message boxes, Config.ini settings, recorded ZyC calls and the hooks called on the application.
 * init() gives each case an empty configuration, a fixed clock, a translator that shows keys and a
 * watcher that closes message boxes. A case writes its settings first and then builds the dialog,
 * whose constructor reads them. Attempts end with the result set through ZyCTestHook or, where
 * none is set, are judged against the site file that initTestCase() saves with the single user
 * alice.
 */
#include "support/BrennixTest.h"

#include "dialogs/CLoginDlg.h"
#include "foundation/IniSettings.h"
#include "foundation/VADEvuzore.h"
#include "sdk/deruvi/CZyString.h"
#include "sdk/deruvi/CZyTime.h"
#include "sdk/varevover/VaREvover.h"
#include "sdk/varevover/ZyCSiteFile.h"
#include "sdk/varevover/ZyCTestHook.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QTranslator>

#include <functional>

namespace {

// The password whose hash initTestCase() stores for alice; any other text counts as wrong when the
// site file decides.
const char kPassword[] = "Alice#Pass1";
// The address expected for port 9000 both from "localhost" and from the numeric loopback address,
// because the dialog turns the name into the number.
const char kSession[] = "http://127.0.0.1:9000/longpolling";

// Records the hooks the dialog calls, in order.
class RecordingApp : public DURID::Applicatioin
{
public:
    // Qt's application classes keep the reference to argc for their whole life, so it is handed on
    // by reference and not copied here.
    RecordingApp(int& argc, char** argv)
        : DURID::Applicatioin(argc, argv)
    {
    }

    // The name becomes part of the entry, as in "SetUsername:alice", so one comparison of the list
    // checks the order and the value.
    void SetUsername(QString& name) override { hooks << QStringLiteral("SetUsername:") + name; }
    void SetServer(void* server) override
    {
        hooks << QStringLiteral("SetServer");
        // Keeps the session handle, so that a case can find it in the recorded calls and close the
        // session with ZyCDestroyServer.
        servers << server;
    }
    int LunchLocalGalvanor() override
    {
        hooks << QStringLiteral("LunchLocalGalvanor");
        // The result does not stop a login: logsIn() expects SetUsername and SetServer to follow
        // this hook all the same.
        return -1;
    }

    QStringList hooks;
    QList<void*> servers;
};

RecordingApp* app()
{
    // The unchecked cast relies on the macro at the end of the file naming RecordingApp as the
    // application class.
    return static_cast<RecordingApp*>(QCoreApplication::instance());
}

// Shows which context and key a text was looked up with; the two keys that
// take an argument keep their %1.
class KeyTranslator : public QTranslator
{
public:
    // A QTranslator without a loaded catalogue counts as empty, and installing an empty one sends
    // no LanguageChange event. This one answers from code, so it has to say that it is not empty.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        const QString key = QString::fromLatin1(source);
        // Only texts that look like keys are answered. A null string for the others lets Qt ask
        // the next translator and finally fall back to the source text.
        if (!key.startsWith(QLatin1Char('K')))
            return QString();
        QString text = QString::fromLatin1(context) + QLatin1Char('|') + key;
        // Without the %1 the dialog's argument would have no place to go. With it, code 5 shows as
        // "QObject|K4707_ErrException 5", so a case can check the number too.
        if (key == QLatin1String("K4707_ErrException") || key == QLatin1String("K6858_AlreadyLogged"))
            text += QStringLiteral(" %1");
        return text;
    }
};

struct Box
{
    QString title;
    QString text;
};

// Answers every message box as it appears, noting its title and text.
class BoxWatcher : public QObject
{
public:
    BoxWatcher()
    {
        // A message box shown modally runs its own event loop inside the click that caused it, and
        // this timer keeps firing there. That is how a box gets closed while the test itself is
        // still blocked in click(); afterwards seen is already filled.
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, &BoxWatcher::poll);
        m_timer.start();
    }

    QList<Box> seen;
    // Runs while a box is up, before it is closed.
    std::function<void()> whileShown;

private:
    void poll()
    {
        const QList<QWidget*> widgets = QApplication::topLevelWidgets();
        for (QWidget* widget : widgets) {
            // Only a visible box with this object name is closed. The login dialog is a
            // FrameLessDialog as well, so the class alone would not tell the two apart.
            auto* box = qobject_cast<DURID::FrameLessDialog*>(widget);
            if (!box || !box->isVisible() || box->objectName() != QLatin1String("inframessagebox"))
                continue;
            auto* body = box->findChild<QLabel*>(QStringLiteral("lblMsgBody"));
            // Noted before whileShown runs and before the box closes, so a callback already finds
            // the current box in seen. A box without the body label is noted with an empty text.
            seen.append({box->GetTitle(), body ? body->text() : QString()});
            if (whileShown)
                whileShown();
            // Ends the box's event loop with result 0, which lets the dialog's code behind the
            // message go on.
            box->done(0);
        }
    }

    QTimer m_timer;
};

QString config(const QString& key)
{
    // Reads the store the dialog writes to, as text, so numbers are compared as "0" or "1".
    return IniSettings::toText(VADEvuzore::GetAppSetting(key));
}

bool hasKey(const QString& key)
{
    // Tells a blanked key from one that was never written. logsIn() needs the difference: a login
    // blanks login/locktime1 but must not create login/switch.
    return VADEvuzore::GetAppSetting(key).isValid();
}

QString configPath()
{
    // The file lies in the working folder, where init() deletes it before each case. The cases
    // that check permissions or the raw contents use this path.
    return QDir::current().absoluteFilePath(QStringLiteral("Config.ini"));
}

template <typename T>
T* child(QObject* dialog, const char* name)
{
    // Finds the child by type and name at any depth. Callers use the result without a check, so
    // the warning tells which name or type did not match.
    T* widget = dialog->findChild<T*>(QLatin1String(name));
    if (!widget)
        qWarning("no child %s", name);
    return widget;
}

// The whole text of a button that shortens its text to its width.
QString fullText(QAbstractButton* button)
{
    // A shortened button carries its whole text as its tool tip and one shown whole has none, so
    // the tool tip decides which of the two to read.
    return button->toolTip().isEmpty() ? button->text() : button->toolTip();
}

QStringList calls(const QString& function)
{
    QStringList found;
    const QStringList all = ZyCTestHook::Calls();
    for (const QString& call : all) {
        // The "(" belongs to the comparison, so a function whose name merely begins with the given
        // one is not counted.
        if (call.startsWith(function + QLatin1Char('(')))
            found << call;
    }
    return found;
}

QString sessionCall(const char* url, const QString& user)
{
    // The form in which the hook records an attempt, with the password as ***. A password showing
    // up in the record would therefore also fail the comparisons that use this text.
    return QStringLiteral("ZyCCreateServer(%1, %2, ***, 0)").arg(QLatin1String(url), user);
}

// Local text of the lock end, as the dialog renders it.
QString lockText(const QDateTime& end)
{
    // Goes through the same CZyTime formatting in local time as the dialog, so the expected text
    // holds in whatever time zone the test runs.
    CZyTime time(end.toLocalTime());
    CZyString text;
    time.ToString(&text, true);
    return QString::fromUtf8(text.GetText());
}

// The clock of each case stands at 10:00 UTC unless the case moves it, so lock ends are exact: a
// lock of 300000 ms ends at 10:05.
const QDateTime kNow(QDate(2026, 6, 1), QTime(10, 0, 0), Qt::UTC);

} // namespace

// Qt Test runs the private slots in their declared order, with init() and cleanup() around each
// data row; a slot ending in _data supplies the rows for the slot named before the suffix.
// writeConfig() and prepareLanguages() are not slots, so they are not taken for tests.
class tst_CLoginDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void restoresTheForm_data();
    void restoresTheForm();
    void postsTheConstructorsMessage();
    void focusWhereInputIsMissing_data();
    void focusWhereInputIsMissing();
    void createsConfigForItsOwnerOnly();
    void passwordGoesOnlyIntoAnOwnerOnlyFile();

    void serverListIsDeduplicated();
    void storedIndexOutsideTheListSelectsTheFirst();
    void splitsEntries_data();
    void splitsEntries();
    void newEntryGoesFrontOnceAndTheBoxFollows();
    void pickedEntryIsTheStoredDefault();
    void enterInTheServerBoxInsertsNothing();
    void addressesThatCannotBeTriedAreNotKept_data();
    void addressesThatCannotBeTriedAreNotKept();
    void listKeepsTheMostRecentEntries();
    void buildsTheSessionAddress_data();
    void buildsTheSessionAddress();

    void logsIn_data();
    void logsIn();
    void execReturnsOneAfterALogin();
    void localServerOnlyWhenAsked();
    void errorTable_data();
    void errorTable();
    void lockLifeCycle();
    void siteLocksOutAfterRepeatedFailures();
    void unreadableStoredLockIsNoLock();
    void autoLogin();
    void failedAutoLoginKeepsTheSwitch();
    void keys_data();
    void keys();
    void noSecondAttemptWhileTheFirstRuns();
    void passwordIsNeverLogged();

    void languageList_data();
    void languageList();
    void noLanguagesFolder();
    void choosingAMissingCatalogueFallsBackToEnglish();

    void countdown();
    void clientDrivesTheCountdown();
    void checkBoxes();
    void checkBoxesShowWholeTextsThatFit_data();
    void checkBoxesShowWholeTextsThatFit();
    void styles();
    void form();

private:
    void writeConfig(const QVariantMap& values);
    void prepareLanguages();

    KeyTranslator m_translator;
    QString m_sitePath;
    // Made anew for each case, so seen holds only that case's boxes and a check may count from 0.
    BoxWatcher* m_boxes = nullptr;
};

void tst_CLoginDlg::initTestCase()
{
    // The only account of the site. siteLocksOutAfterRepeatedFailures() and
    // passwordIsNeverLogged() depend on its name and password being the ones typed there.
    QJsonObject user{{QStringLiteral("id"), 1},
                     {QStringLiteral("name"), QStringLiteral("alice")},
                     {QStringLiteral("accountType"), 2},
                     {QStringLiteral("authority"), QJsonArray{0, 1}},
                     {QStringLiteral("passwordHash"), ZyCSiteFile::HashPassword(kPassword, 1000)}};
    QJsonObject document{
        {QStringLiteral("server"), QJsonObject{{QStringLiteral("host"), QStringLiteral("127.0.0.1")},
                                               {QStringLiteral("port"), 9000}}},
        {QStringLiteral("users"), QJsonArray{user}}};
    ZyCSiteFile site;
    site.SetDocument(document);
    m_sitePath = BrennixTest::applicationFolder() + QStringLiteral("/login-site.json");
    QVERIFY(site.Save(m_sitePath));
    // Done once for the whole run: the cases that really log in count on this file although init()
    // resets the test hook before each of them.
    QCOMPARE(ZyCSetSiteFile(QFile::encodeName(m_sitePath).constData()), 0);
}

void tst_CLoginDlg::init()
{
    // A file left by the case before would bring back its user, servers and locks in the next
    // dialog. Removing it also lets createsConfigForItsOwnerOnly() see the dialog create it.
    QFile::remove(configPath());
    // Some cases need the folder to be missing, others fill it with their own files;
    // noLanguagesFolder() would fail on leftovers.
    QDir(QStringLiteral("Languages")).removeRecursively();
    ZyCTestHook::Reset();
    ZyCTestHook::SetRecording(true);
    // Fixed before a dialog exists, as lock ends are computed from this clock and compared
    // exactly.
    CZyTime::SetClock([]() { return kNow; });
    app()->hooks.clear();
    app()->servers.clear();
    // On top of any catalogue an earlier case loaded.
    QCoreApplication::removeTranslator(&m_translator);
    // Qt asks the translator installed last first, so removing and installing again moves this one
    // to the front. Removing it when it is not installed, as after the language cases, does no
    // harm.
    QCoreApplication::installTranslator(&m_translator);
    m_boxes = new BoxWatcher;
}

void tst_CLoginDlg::cleanup()
{
    // Qt Test calls cleanup() after a failed case too, so neither the watcher's timer nor a moved
    // clock reaches the next case.
    delete m_boxes;
    m_boxes = nullptr;
    CZyTime::SetClock(nullptr);
    ZyCTestHook::Reset();
}

void tst_CLoginDlg::writeConfig(const QVariantMap& values)
{
    // Has to run before the dialog is built when the case is about restored values, since the
    // constructor reads them.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        VADEvuzore::SetAppSetting(it.key(), it.value());
}

// ---- Restore -------------------------------------------------------------------

void tst_CLoginDlg::restoresTheForm_data()
{
    // save, userSwitch, packet, autoLogin and stored are the settings, the remaining columns the
    // expected form. Read together, the rows say that the password comes back with save or switch
    // set and packet 0, and that the save box follows save alone under the same condition on
    // packet.
    QTest::addColumn<int>("save");
    QTest::addColumn<int>("userSwitch");
    QTest::addColumn<int>("packet");
    QTest::addColumn<int>("autoLogin");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("saveBox");
    QTest::addColumn<bool>("autoBox");
    QTest::addColumn<int>("messages");

    const QString good = VADEvuzore::EncryptStringEx(QStringLiteral("secret1"));
    // A stored text that does not decrypt. The rows using it tell failure with a message
    // (automatic login or a switch) from silent failure (merely remembered).
    const QString bad = QStringLiteral("0123456789ABCDEF0123456789ABCDEF");
    QTest::newRow("remembered") << 1 << 0 << 0 << 0 << good << QStringLiteral("secret1") << true << false << 0;
    QTest::newRow("remembered, automatic") << 1 << 0 << 0 << 1 << good << QStringLiteral("secret1") << true << true << 0;
    // The automatic box needs a source for the password: with neither save nor switch set, the
    // stored automatic flag leaves it unchecked.
    QTest::newRow("not remembered, automatic") << 0 << 0 << 0 << 1 << good << QString() << false << false << 0;
    QTest::newRow("automatic, undecryptable") << 1 << 0 << 0 << 1 << bad << QString() << true << true << 1;
    QTest::newRow("remembered, undecryptable") << 1 << 0 << 0 << 0 << bad << QString() << true << false << 0;
    QTest::newRow("packet keeps it back") << 1 << 0 << 1 << 1 << good << QString() << false << false << 0;
    QTest::newRow("switch restores") << 0 << 1 << 0 << 0 << good << QStringLiteral("secret1") << false << false << 0;
    QTest::newRow("switch, automatic") << 0 << 1 << 0 << 1 << good << QStringLiteral("secret1") << false << true << 0;
    // Nothing to try is no failure: the dialog waits for the user.
    QTest::newRow("switch with packet") << 0 << 1 << 1 << 0 << good << QString() << false << false << 0;
    QTest::newRow("switch, nothing stored") << 0 << 1 << 0 << 0 << QString() << QString() << false << false << 0;
    // A switch that cannot restore its password reports it even without automatic login, unlike
    // the row "remembered, undecryptable".
    QTest::newRow("switch, undecryptable") << 0 << 1 << 0 << 0 << bad << QString() << false << false << 1;
}


void tst_CLoginDlg::restoresTheForm()
{
    QFETCH(int, save);
    QFETCH(int, userSwitch);
    QFETCH(int, packet);
    QFETCH(int, autoLogin);
    QFETCH(QString, stored);
    QFETCH(QString, password);
    QFETCH(bool, saveBox);
    QFETCH(bool, autoBox);
    QFETCH(int, messages);
    writeConfig({{QStringLiteral("login/user"), QStringLiteral("alice")},
                 {QStringLiteral("login/save"), save},
                 {QStringLiteral("login/switch"), userSwitch},
                 {QStringLiteral("recpic/packet_type"), packet},
                 {QStringLiteral("login/autologin"), autoLogin},
                 {QStringLiteral("login/pwd"), stored}});
    CLoginDlg dialog;
    QVERIFY(BrennixTest::runEventsPast(10)); // past the message the constructor posts
    QCOMPARE(child<QLineEdit>(&dialog, "userNameEdit")->text(), QStringLiteral("alice"));
    QCOMPARE(child<QLineEdit>(&dialog, "passwordEdit")->text(), password);
    QCOMPARE(child<QCheckBox>(&dialog, "savePwdBox")->isChecked(), saveBox);
    QCOMPARE(child<QCheckBox>(&dialog, "autologinBox")->isChecked(), autoBox);
    // Counts the boxes after the event loop has run, so it also proves that rows expecting 0
    // really stay silent.
    QCOMPARE(m_boxes->seen.size(), messages);
    if (messages) {
        QCOMPARE(m_boxes->seen.at(0).title, QStringLiteral("QObject|K4705_Message"));
        QCOMPARE(m_boxes->seen.at(0).text, QStringLiteral("QObject|K4706_ErrPassword"));
    }
    // The constructor writes this default itself; the settings of the case do not contain the key.
    QCOMPARE(config(QStringLiteral("skin/solution")), QStringLiteral("Skin/default"));
}

void tst_CLoginDlg::postsTheConstructorsMessage()
{
    // The settings of the row "automatic, undecryptable", which is known to cause one message.
    writeConfig({{QStringLiteral("login/save"), 1},
                 {QStringLiteral("login/autologin"), 1},
                 {QStringLiteral("login/pwd"), QStringLiteral("0123456789ABCDEF0123456789ABCDEF")}});
    auto* dialog = new CLoginDlg;
    // Nothing ran inside the constructor: the message waits for the loop.
    QCOMPARE(m_boxes->seen.size(), 0);
    // Runs the event loop until the box has come and been closed, or fails after Qt's default
    // wait.
    QTRY_COMPARE(m_boxes->seen.size(), 1);
    delete dialog;

    // A dialog gone before the loop runs takes its message with it.
    dialog = new CLoginDlg;
    delete dialog;
    QVERIFY(BrennixTest::runEventsPast(10));
    // Still the one box of the first dialog. A message delivered after the second dialog was
    // deleted would make it 2, or reach a dead object.
    QCOMPARE(m_boxes->seen.size(), 1);
}

void tst_CLoginDlg::focusWhereInputIsMissing_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("remembered");
    QTest::addColumn<QString>("focused");
    // The first empty field gets the focus. With both filled it stays on the user name, as the
    // third row shows.
    QTest::newRow("first start") << QString() << false << QStringLiteral("userNameEdit");
    QTest::newRow("user known") << QStringLiteral("alice") << false << QStringLiteral("passwordEdit");
    QTest::newRow("all remembered") << QStringLiteral("alice") << true << QStringLiteral("userNameEdit");
}

void tst_CLoginDlg::focusWhereInputIsMissing()
{
    QFETCH(QString, user);
    QFETCH(bool, remembered);
    QFETCH(QString, focused);
    // An empty login/pwd together with save 0 leaves the password field blank, which is the state
    // the second row needs.
    writeConfig({{QStringLiteral("login/user"), user},
                 {QStringLiteral("login/save"), remembered ? 1 : 0},
                 {QStringLiteral("login/pwd"), remembered ? VADEvuzore::EncryptStringEx(kPassword) : QString()}});
    CLoginDlg dialog;
    dialog.show();
    // focusWidget() is null until the window is active, so the check has to wait for activation
    // and not just for show().
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), focused);
}

void tst_CLoginDlg::createsConfigForItsOwnerOnly()
{
    // Proves that the file is created by the dialog in this case and not taken over with someone
    // else's permissions.
    QVERIFY(!QFile::exists(configPath()));
    {
        CLoginDlg dialog;
        child<QLineEdit>(&dialog, "userNameEdit")->setText(QStringLiteral("alice"));
        child<QLineEdit>(&dialog, "passwordEdit")->setText(QLatin1String(kPassword));
        child<QComboBox>(&dialog, "cboxServer")->setEditText(QStringLiteral("127.0.0.1"));
        child<QLineEdit>(&dialog, "edtPort")->setText(QStringLiteral("9000"));
        // Without this box the login would store no password, and the check of login/pwd after the
        // block would fail.
        child<QCheckBox>(&dialog, "savePwdBox")->setChecked(true);
        child<QPushButton>(&dialog, "loginButton")->click();
        // 1 is the code a successful login leaves, here with the password checked against the site
        // file.
        QCOMPARE(dialog.getErrorCode(), 1);
    }
    QVERIFY(!config(QStringLiteral("login/pwd")).isEmpty());
    // For a file owned by the current user, Qt on Unix reports the User flags along with the Owner
    // flags. Mode 0600 therefore reads as these four, and any group or other flag fails the
    // comparison.
    QCOMPARE(QFile::permissions(configPath()),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
}

// ---- Server list -----------------------------------------------------------------

void tst_CLoginDlg::passwordGoesOnlyIntoAnOwnerOnlyFile()
{
    // The client made the file first, readable by everyone (the demo does).
    QVERIFY(BrennixTest::writeFile(configPath(), "[skin]\nlanguage=English\n"));
    // Mode 0644: the state the login has to tighten before an encrypted password may stay in the
    // file.
    QVERIFY(QFile::setPermissions(configPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                                    | QFileDevice::ReadOther));
    {
        CLoginDlg dialog;
        child<QLineEdit>(&dialog, "userNameEdit")->setText(QStringLiteral("alice"));
        child<QLineEdit>(&dialog, "passwordEdit")->setText(QLatin1String(kPassword));
        child<QComboBox>(&dialog, "cboxServer")->setEditText(QStringLiteral("127.0.0.1"));
        child<QLineEdit>(&dialog, "edtPort")->setText(QStringLiteral("9000"));
        child<QCheckBox>(&dialog, "savePwdBox")->setChecked(true);
        child<QPushButton>(&dialog, "loginButton")->click();
        QCOMPARE(dialog.getErrorCode(), 1);
        // Closes the session this login opened; value(0) gives null instead of failing when
        // SetServer was never called.
        QVERIFY(ZyCDestroyServer(app()->servers.value(0)) == 0);
    }
    QVERIFY(!config(QStringLiteral("login/pwd")).isEmpty());
    // The User flags only mirror the owner's, so they are masked out. What must be gone are the
    // read flags of group and others.
    QCOMPARE(QFile::permissions(configPath()) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Tightening the permissions must not cost the settings that were already in the file.
    QCOMPARE(config(QStringLiteral("skin/language")), QStringLiteral("English"));
}

void tst_CLoginDlg::serverListIsDeduplicated()
{
    // The repeated "a.example:1" comes last, so dropping it leaves "b.example:2" at index 1 and
    // the stored default still points to the same server.
    writeConfig({{QStringLiteral("server/address"),
                  QStringList{QStringLiteral("a.example:1"), QStringLiteral("b.example:2"),
                              QStringLiteral("a.example:1")}},
                 {QStringLiteral("server/default"), 1}});
    CLoginDlg dialog;
    auto* box = child<QComboBox>(&dialog, "cboxServer");
    QCOMPARE(box->count(), 2);
    // The shortened list is written back while the dialog is built, before any login.
    QCOMPARE(VADEvuzore::GetAppSetting(QStringLiteral("server/address")).toStringList(),
             (QStringList{QStringLiteral("a.example:1"), QStringLiteral("b.example:2")}));
    QCOMPARE(box->currentIndex(), 1);
    QCOMPARE(box->currentText(), QStringLiteral("b.example"));
    // The entry is shown in two fields: the host in the box, the part after the colon in the port
    // field.
    QCOMPARE(child<QLineEdit>(&dialog, "edtPort")->text(), QStringLiteral("2"));
}

void tst_CLoginDlg::storedIndexOutsideTheListSelectsTheFirst()
{
    writeConfig({{QStringLiteral("server/address"),
                  QStringList{QStringLiteral("a:1"), QStringLiteral("b:2"), QStringLiteral("c:3")}},
                 {QStringLiteral("server/default"), 5}});
    // Index 5 in a list of 3 entries is out of range. The dialog takes 0 and also stores it, so
    // the bad value does not come back.
    CLoginDlg dialog;
    QCOMPARE(child<QComboBox>(&dialog, "cboxServer")->currentIndex(), 0);
    QCOMPARE(config(QStringLiteral("server/default")), QStringLiteral("0"));
}

void tst_CLoginDlg::splitsEntries_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("port");

    // The case puts 7777 into the port field before it picks the entry. A row expecting 7777
    // therefore says that the entry has no port and the field is left alone, while
    // "server.example:" has an empty port and clears it.
    QTest::newRow("host and port") << "10.0.0.5:8000" << "10.0.0.5" << "8000";
    QTest::newRow("no port keeps the field") << "server.example" << "server.example" << "7777";
    QTest::newRow("empty port") << "server.example:" << "server.example" << "";
    // The split is at the last colon: "a:b:9000" gives the host "a:b". Brackets are treated first,
    // as the colons inside an IPv6 address do not separate a port.
    QTest::newRow("last colon") << "a:b:9000" << "a:b" << "9000";
    QTest::newRow("bracketed IPv6") << "[::1]:8000" << "[::1]" << "8000";
    QTest::newRow("bracketed IPv6 alone") << "[fe80::2]" << "[fe80::2]" << "7777";
    // Nothing after the brackets but a port splits: the rest stays whole.
    QTest::newRow("text after the brackets") << "[::1]x" << "[::1]x" << "7777";
    QTest::newRow("text and a colon after the brackets") << "[::1]x:80" << "[::1]x:80" << "7777";
}

void tst_CLoginDlg::splitsEntries()
{
    QFETCH(QString, entry);
    QFETCH(QString, host);
    QFETCH(QString, port);
    // "x:1" takes index 0, so choosing index 1 below is a real change of the selection.
    writeConfig({{QStringLiteral("server/address"), QStringList{QStringLiteral("x:1"), entry}}});
    CLoginDlg dialog;
    auto* box = child<QComboBox>(&dialog, "cboxServer");
    auto* portEdit = child<QLineEdit>(&dialog, "edtPort");
    portEdit->setText(QStringLiteral("7777"));
    box->setCurrentIndex(1);
    // setCurrentIndex() does not emit activated, which Qt keeps for a choice made by the user; the
    // case emits it to run the dialog's reaction.
    emit box->activated(1);
    QCOMPARE(box->currentText(), host);
    QCOMPARE(portEdit->text(), port);
    QCOMPARE(config(QStringLiteral("server/default")), QStringLiteral("1"));
}

void tst_CLoginDlg::newEntryGoesFrontOnceAndTheBoxFollows()
{
    writeConfig({{QStringLiteral("server/address"), QStringList{QStringLiteral("a:1"), QStringLiteral("b:2")}},
                 {QStringLiteral("server/default"), 1}});
    // A refused attempt leaves the dialog open, so the list can be examined and the button clicked
    // again.
    ZyCTestHook::SetResult(QStringLiteral("ZyCCreateServer"), static_cast<int>(0x80020001));
    {
        CLoginDlg dialog;
        auto* box = child<QComboBox>(&dialog, "cboxServer");
        auto* portEdit = child<QLineEdit>(&dialog, "edtPort");
        portEdit->setText(QStringLiteral("3"));
        // setText() does not emit editingFinished; the signal stands for the user leaving the port
        // field.
        emit portEdit->editingFinished();
        child<QPushButton>(&dialog, "loginButton")->click();
        // The same host with another port is an entry of its own: "b:3" goes to the front and
        // "b:2" stays.
        const QStringList expected{QStringLiteral("b:3"), QStringLiteral("a:1"), QStringLiteral("b:2")};
        QCOMPARE(VADEvuzore::GetAppSetting(QStringLiteral("server/address")).toStringList(), expected);
        // The default follows the entry just tried, which is now at index 0; the stored 1 would
        // point to "a:1".
        QCOMPARE(config(QStringLiteral("server/default")), QStringLiteral("0"));
        QCOMPARE(box->count(), 3);
        QCOMPARE(box->itemText(0), QStringLiteral("b:3"));
        QCOMPARE(box->currentIndex(), 0);
        QCOMPARE(box->currentText(), QStringLiteral("b"));

        // Back to an entry already listed: it moves to the front, still once.
        box->setEditText(QStringLiteral("a"));
        portEdit->setText(QStringLiteral("1"));
        child<QPushButton>(&dialog, "loginButton")->click();
        // From b:3, a:1, b:2 the known "a:1" moves to the front and the others keep their order,
        // so the count stays 3.
        QCOMPARE(VADEvuzore::GetAppSetting(QStringLiteral("server/address")).toStringList(),
                 (QStringList{QStringLiteral("a:1"), QStringLiteral("b:3"), QStringLiteral("b:2")}));
        QCOMPARE(box->itemText(0), QStringLiteral("a:1"));
        QCOMPARE(box->count(), 3);
    }
    // A second dialog reads only what was stored, which proves that the box and the file agree.
    CLoginDlg next;
    auto* box = child<QComboBox>(&next, "cboxServer");
    QCOMPARE(box->count(), 3);
    QCOMPARE(box->itemText(0), QStringLiteral("a:1"));
    QCOMPARE(box->currentIndex(), 0);
}

void tst_CLoginDlg::pickedEntryIsTheStoredDefault()
{
    writeConfig({{QStringLiteral("server/address"), QStringList{QStringLiteral("a:1"), QStringLiteral("b:2")}}});
    {
        CLoginDlg dialog;
        auto* box = child<QComboBox>(&dialog, "cboxServer");
        auto* portEdit = child<QLineEdit>(&dialog, "edtPort");
        box->setEditText(QStringLiteral("c"));
        portEdit->setText(QStringLiteral("3"));
        // Leaving the port field is enough to add the typed server, without an attempt. The box
        // then reads c:3, a:1, b:2, so "b:2" has moved from index 1 to index 2.
        emit portEdit->editingFinished();
        // The user picks the second entry of the box as it now reads.
        box->setCurrentIndex(2);
        emit box->activated(2);
        QCOMPARE(box->currentText(), QStringLiteral("b"));
        // The stored index has to count in the stored list. An index of 2 with a list that lacked
        // "c:3" would be out of range for the next dialog.
        QCOMPARE(config(QStringLiteral("server/default")), QStringLiteral("2"));
    }
    CLoginDlg next;
    QCOMPARE(child<QComboBox>(&next, "cboxServer")->currentText(), QStringLiteral("b"));
    QCOMPARE(child<QLineEdit>(&next, "edtPort")->text(), QStringLiteral("2"));
}

void tst_CLoginDlg::enterInTheServerBoxInsertsNothing()
{
    // The attempt at the end of the case is refused, so the dialog stays open and its box can
    // still be examined.
    ZyCTestHook::SetResult(QStringLiteral("ZyCCreateServer"), static_cast<int>(0x80020001));
    CLoginDlg dialog;
    auto* box = child<QComboBox>(&dialog, "cboxServer");
    auto* button = child<QPushButton>(&dialog, "loginButton");
    child<QLineEdit>(&dialog, "edtPort")->setText(QStringLiteral("9000"));
    box->setEditText(QStringLiteral("typed.example"));
    // With the button disabled a Return starts no login, so the first key press shows what the box
    // does by itself. An editable QComboBox would by default insert the typed text.
    button->setEnabled(false);
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(box->count(), 0);
    QVERIFY(calls(QStringLiteral("ZyCCreateServer")).isEmpty());

    // The Return goes on to the dialog, which logs in with it.
    button->setEnabled(true);
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(calls(QStringLiteral("ZyCCreateServer")).size(), 1);
    // This entry comes from the attempt, which joins host and port, and not from the box, which
    // would have inserted "typed.example" alone.
    QCOMPARE(box->count(), 1);
    QCOMPARE(box->itemText(0), QStringLiteral("typed.example:9000"));
}

void tst_CLoginDlg::addressesThatCannotBeTriedAreNotKept_data()
{
    // Each row breaks one rule of an address. The lengths go just past or far beyond the DNS
    // limits of 63 characters for a label and 253 for a name, and 70000 lies above the highest
    // port, 65535.
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("port");
    QTest::newRow("line feed in the host") << "vms\nexample" << "9000";
    QTest::newRow("escape in the host") << "vms\x1b[2J" << "9000";
    QTest::newRow("host of 300 characters") << QString(300, QLatin1Char('a')) << "9000";
    QTest::newRow("label of 64 characters") << QString(64, QLatin1Char('a')) + QStringLiteral(".example") << "9000";
    QTest::newRow("port 70000") << "vms.example" << "70000";
    QTest::newRow("port that is no number") << "vms.example" << "http";
    QTest::newRow("no port") << "vms.example" << "";
    QTest::newRow("text after an IPv6 address") << "[::1]x" << "9000";
    QTest::newRow("no host") << "" << "9000";
}

void tst_CLoginDlg::addressesThatCannotBeTriedAreNotKept()
{
    QFETCH(QString, host);
    QFETCH(QString, port);
    // One good entry is stored beforehand, so the case can also show that a refused address does
    // not push it out or change it.
    writeConfig({{QStringLiteral("server/address"), QStringList{QStringLiteral("a.example:1")}}});
    CLoginDlg dialog;
    auto* box = child<QComboBox>(&dialog, "cboxServer");
    box->setEditText(host);
    child<QLineEdit>(&dialog, "edtPort")->setText(port);
    child<QPushButton>(&dialog, "loginButton")->click();
    QCOMPARE(m_boxes->seen.size(), 1); // the attempt is refused as always
    // The address is refused by the dialog itself: no attempt reaches the session call.
    QVERIFY(calls(QStringLiteral("ZyCCreateServer")).isEmpty());
    QCOMPARE(VADEvuzore::GetAppSetting(QStringLiteral("server/address")).toStringList(),
             QStringList{QStringLiteral("a.example:1")});
    QCOMPARE(box->count(), 1);
}

void tst_CLoginDlg::listKeepsTheMostRecentEntries()
{
    // A file that kept every attempt: the dialog keeps the 20 most recent,
    // and leaves out what no line edit could hold.
    QStringList stored{QStringLiteral("bad\nentry:1")};
    // 45 entries named host0 to host44, after the one with a line feed that has to be left out.
    for (int i = 0; i < 45; ++i)
        stored << QStringLiteral("host%1.example:9000").arg(i);
    writeConfig({{QStringLiteral("server/address"), stored}});
    ZyCTestHook::SetResult(QStringLiteral("ZyCCreateServer"), static_cast<int>(0x80020001));
    {
        CLoginDlg dialog;
        QCOMPARE(child<QComboBox>(&dialog, "cboxServer")->count(), 20);
        // mid(1, 20) is host0 to host19: the bad first entry is skipped without using up one of
        // the 20 places.
        QCOMPARE(VADEvuzore::GetAppSetting(QStringLiteral("server/address")).toStringList(), stored.mid(1, 20));
        // Every new attempt goes to the front; the oldest entry goes.
        for (int i = 0; i < 5; ++i) {
            child<QComboBox>(&dialog, "cboxServer")->setEditText(QStringLiteral("new%1.example").arg(i));
            child<QLineEdit>(&dialog, "edtPort")->setText(QStringLiteral("9000"));
            child<QPushButton>(&dialog, "loginButton")->click();
        }
    }
    const QStringList now = VADEvuzore::GetAppSetting(QStringLiteral("server/address")).toStringList();
    // Five new entries push out the five oldest: new4 to new0 take 5 places and host0 to host14
    // the other 15, which makes 20.
    QCOMPARE(now.size(), 20);
    QCOMPARE(now.first(), QStringLiteral("new4.example:9000"));
    QCOMPARE(now.at(4), QStringLiteral("new0.example:9000"));
    QCOMPARE(now.last(), QStringLiteral("host14.example:9000"));
}

void tst_CLoginDlg::buildsTheSessionAddress_data()
{
    // An empty address means that the dialog refuses the input itself and makes no session call.
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("address");

    QTest::newRow("localhost") << "localhost" << "9000" << kSession;
    // Host names have no letter case: every spelling of localhost is the loopback.
    QTest::newRow("LocalHost") << "LocalHost" << "9000" << kSession;
    QTest::newRow("LOCALHOST") << "LOCALHOST" << "9000" << kSession;
    QTest::newRow("IPv4") << "192.168.1.20" << "8000" << "http://192.168.1.20:8000/longpolling";
    // 65535 is the highest valid port and the IPv6 row below uses 1, the lowest; the rows with 0
    // and 65536 lie just outside.
    QTest::newRow("host name") << "vms-01.example.org" << "65535" << "http://vms-01.example.org:65535/longpolling";
    QTest::newRow("bracketed IPv6") << "[::1]" << "1" << "http://[::1]:1/longpolling";
    // Without brackets the colons of the address cannot be told from the one before the port, so
    // only the bracketed form is accepted.
    QTest::newRow("bare IPv6") << "::1" << "8000" << "";
    QTest::newRow("empty host") << "" << "9000" << "";
    QTest::newRow("empty port") << "127.0.0.1" << "" << "";
    QTest::newRow("port 0") << "127.0.0.1" << "0" << "";
    QTest::newRow("port 65536") << "127.0.0.1" << "65536" << "";
    // Qt's conversion of text to a number accepts a sign and leading blanks. These two rows hold
    // only if the port is checked more strictly than by that conversion.
    QTest::newRow("signed port") << "127.0.0.1" << "+80" << "";
    QTest::newRow("port with space") << "127.0.0.1" << " 80" << "";
    // The host is placed into a URL. A slash, "@" or colon in it would change which server or path
    // the finished address names.
    QTest::newRow("path in host") << "evil.example/x?y=" << "80" << "";
    QTest::newRow("user in host") << "user@evil.example" << "80" << "";
    QTest::newRow("port in host") << "127.0.0.1:9000" << "80" << "";
    QTest::newRow("space in host") << "my host" << "80" << "";
    QTest::newRow("bad IPv4") << "256.1.1.1" << "80" << "";
    QTest::newRow("short IPv4") << "10.1.2" << "80" << "";
    QTest::newRow("leading hyphen") << "-vms.example" << "80" << "";
    QTest::newRow("IPv6 with zone") << "[fe80::1%eth0]" << "80" << "";
    // No server listens at "any address": a client connecting there reaches
    // whatever listens on the machine itself.
    QTest::newRow("unspecified IPv4") << "0.0.0.0" << "80" << "";
    QTest::newRow("unspecified IPv6") << "[::]" << "80" << "";
    QTest::newRow("unspecified IPv6, long form") << "[0:0:0:0:0:0:0:0]" << "80" << "";
    // Numbers a resolver reads as addresses but that are no dotted quads.
    QTest::newRow("hexadecimal address") << "0x7f000001" << "80" << "";
    QTest::newRow("hexadecimal part") << "0x7f.0.0.1" << "80" << "";
    // 2130706433 is 0x7f000001, the loopback address written as one number, and 0177 below is 127
    // in octal. Passed on, they would reach this machine without looking like its address.
    QTest::newRow("one decimal number") << "2130706433" << "80" << "";
    QTest::newRow("octal parts") << "0177.0.0.01" << "80" << "";
    QTest::newRow("leading zero") << "010.0.0.1" << "80" << "";
    QTest::newRow("numeric last label") << "vms.123" << "80" << "";
    QTest::newRow("IPv4-mapped unspecified") << "[::ffff:0.0.0.0]" << "80" << "";
    QTest::newRow("digits in a name") << "nvr01.example" << "80" << "http://nvr01.example:80/longpolling";
    // The "o" makes this no hexadecimal number, so a check for the prefix "0x" alone would wrongly
    // refuse a valid name.
    QTest::newRow("name starting with 0x") << "0xbox.example" << "80" << "http://0xbox.example:80/longpolling";
}

void tst_CLoginDlg::buildsTheSessionAddress()
{
    QFETCH(QString, host);
    QFETCH(QString, port);
    QFETCH(QString, address);
    // Good addresses are refused by the session call and bad ones by the dialog, so each row ends
    // with exactly one box and only its text differs.
    ZyCTestHook::SetResult(QStringLiteral("ZyCCreateServer"), static_cast<int>(0x80020001));
    CLoginDlg dialog;
    child<QLineEdit>(&dialog, "userNameEdit")->setText(QStringLiteral("alice"));
    child<QComboBox>(&dialog, "cboxServer")->setEditText(host);
    child<QLineEdit>(&dialog, "edtPort")->setText(port);
    child<QPushButton>(&dialog, "loginButton")->click();
    QCOMPARE(m_boxes->seen.size(), 1);
    if (address.isEmpty()) {
        QVERIFY(calls(QStringLiteral("ZyCCreateServer")).isEmpty());
        // The code is shown as a signed number: 0x80000003 reads as -2147483645.
        QCOMPARE(m_boxes->seen.at(0).text,
                 QStringLiteral("QObject|K4707_ErrException %1").arg(static_cast<int>(0x80000003)));
    } else {
        // The list has one element, so the comparison also proves that the attempt was made once.
        QCOMPARE(calls(QStringLiteral("ZyCCreateServer")),
                 QStringList{sessionCall(address.toLatin1().constData(), QStringLiteral("alice"))});
        QCOMPARE(m_boxes->seen.at(0).text, QStringLiteral("QObject|K4708_NoUser"));
    }
}

// ---- Login road ----------------------------------------------------------------

void tst_CLoginDlg::logsIn_data()
{
    // The last row sets both boxes, because checking the automatic box by a click checks the save
    // box as well.
    QTest::addColumn<bool>("save");
    QTest::addColumn<bool>("autoLogin");

    QTest::newRow("nothing kept") << false << false;
    QTest::newRow("remembered") << true << false;
    QTest::newRow("automatic") << true << true;
}

void tst_CLoginDlg::logsIn()
{
    QFETCH(bool, save);
    QFETCH(bool, autoLogin);
    // Old values that a login has to replace. The stored lock ends at 10:05, five minutes after
    // the fixed clock, so the case also shows that a running lock does not keep the dialog from
    // asking the server.
    writeConfig({{QStringLiteral("login/pwd"), VADEvuzore::EncryptStringEx(QStringLiteral("old"))},
                 {QStringLiteral("login/locktime1"), QStringLiteral("2026-06-01T10:05:00.000+00:00")}});
    CLoginDlg dialog;
    // A spy counts only signals sent after it was made, so it has to exist before the click.
    QSignalSpy accepted(&dialog, &DURID::FrameLessDialog::accepted);
    child<QLineEdit>(&dialog, "userNameEdit")->setText(QStringLiteral("alice"));
    child<QLineEdit>(&dialog, "passwordEdit")->setText(QLatin1String(kPassword));
    child<QComboBox>(&dialog, "cboxServer")->setEditText(QStringLiteral("localhost"));
    child<QLineEdit>(&dialog, "edtPort")->setText(QStringLiteral("9000"));
    child<QCheckBox>(&dialog, "savePwdBox")->setChecked(save);
    // setChecked() does not emit clicked, so the write that a click on this box causes does not
    // happen here. The value checked below was stored by the login.
    child<QCheckBox>(&dialog, "autologinBox")->setChecked(autoLogin);
    child<QPushButton>(&dialog, "loginButton")->click();

    QCOMPARE(m_boxes->seen.size(), 0);
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(dialog.getErrorCode(), 1);
    QVERIFY(dialog.IsLogin());
    // The order is part of the check: the local server is started before the attempt, and the user
    // name is set before the session is handed over.
    QCOMPARE(app()->hooks, (QStringList{QStringLiteral("LunchLocalGalvanor"), QStringLiteral("SetUsername:alice"),
                                        QStringLiteral("SetServer")}));
    QCOMPARE(app()->servers.size(), 1);
    QVERIFY(app()->servers.at(0));
    // The hook records the handle as a decimal number, so the pointer is converted the same way
    // before the comparison.
    const QString session = QString::number(reinterpret_cast<quintptr>(app()->servers.at(0)));
    QCOMPARE(ZyCTestHook::Calls(),
             (QStringList{sessionCall(kSession, QStringLiteral("alice")),
                          QStringLiteral("ZyCEnableLongSession(%1, 1)").arg(session)}));

    QCOMPARE(config(QStringLiteral("login/user")), QStringLiteral("alice"));
    QCOMPARE(config(QStringLiteral("login/save")), QString::number(save ? 1 : 0));
    QCOMPARE(config(QStringLiteral("login/autologin")), QString::number(autoLogin ? 1 : 0));
    const QString stored = config(QStringLiteral("login/pwd"));
    // The stored text is compared after decryption. When nothing is to be kept, the old password
    // has to be blanked and not merely left as it was.
    if (save || autoLogin) {
        QString plain;
        QVERIFY(VADEvuzore::DecryptStringEx(stored, plain));
        QCOMPARE(plain, QLatin1String(kPassword));
    } else {
        QVERIFY(stored.isEmpty());
    }
    // The key stays and its value goes: a finished lock is stored as an empty text.
    QVERIFY(hasKey(QStringLiteral("login/locktime1")));
    QVERIFY(config(QStringLiteral("login/locktime1")).isEmpty());
    // A login without a user switch must not create this key; a plain comparison with an empty
    // text would not notice.
    QVERIFY(!hasKey(QStringLiteral("login/switch")));
    QVERIFY(ZyCDestroyServer(app()->servers.at(0)) == 0);
}

void tst_CLoginDlg::execReturnsOneAfterALogin()
{
    writeConfig({{QStringLiteral("login/user"), QStringLiteral("alice")},
                 {QStringLiteral("server/address"), QStringList{QStringLiteral("127.0.0.1:9000")}}});
    CLoginDlg dialog;
    child<QLineEdit>(&dialog, "passwordEdit")->setText(QLatin1String(kPassword));
    bool shown = false;
    // Registered before exec(), which blocks until the dialog closes. The callback clicks the
    // button from inside that loop.
    BrennixTest::whenShown(QStringLiteral("logindlg"), [&shown](QWidget* widget) {
        shown = true;
        QVERIFY(widget->isActiveWindow() || widget->isVisible());
        widget->findChild<QPushButton*>(QStringLiteral("loginButton"))->click();
    });
    // A successful login makes exec() return 1; if the click never came, the call would not return
    // at all.
    QCOMPARE(dialog.exec(), 1);
    QVERIFY(shown);
    QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(app()->hooks.last(), QStringLiteral("SetServer"));
}

void tst_CLoginDlg::localServerOnlyWhenAsked()
{
    ZyCTestHook::SetResult(QStringLiteral("ZyCCreateServer"), static_cast<int>(0x80020001));
    CLoginDlg dialog;
    auto* local = child<QCheckBox>(&dialog, "chklunchsrv");
    QVERIFY(local->isChecked());
    // The box starts checked, so it has to be cleared first to show that an attempt without it
    // leaves the hook alone.
    local->setChecked(false);
    child<QPushButton>(&dialog, "loginButton")->click();
    QVERIFY(app()->hooks.isEmpty());
    local->setChecked(true);
    child<QPushButton>(&dialog, "loginButton")->click();
    // Only the local start is recorded: a failed attempt sets neither the user name nor the
    // server.
    QCOMPARE(app()->hooks, QStringList{QStringLiteral("LunchLocalGalvanor")});
}

void tst_CLoginDlg::errorTable_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("lock");

    const QString generic = QStringLiteral("QObject|K4707_ErrException %1");
    // Each row maps a result of the session call to a message. lock is 0, or the number of the
    // lock the code starts; the lock rows leave message empty, as their text depends on the time.
    QTest::newRow("no user") << int(0x80020001) << "QObject|K4708_NoUser" << 0;
    QTest::newRow("wrong password") << int(0x80020004) << "QObject|K4706_ErrPassword" << 0;
    QTest::newRow("lock 1") << int(0x80020007) << "" << 1;
    QTest::newRow("disabled") << int(0x80020008) << "QObject|K4710_StopUser" << 0;
    QTest::newRow("lock 2") << int(0x80020064) << "" << 2;
    QTest::newRow("lock 3") << int(0x80020065) << "" << 3;
    // This message takes the typed user name as its argument where the general one takes the code.
    QTest::newRow("already logged") << -57 << "QObject|K6858_AlreadyLogged alice" << 0;
    QTest::newRow("next after disabled") << int(0x80020009) << generic.arg(int(0x80020009)) << 0;
    // The expected text spells out the signed value: 0x80010001 is -2147418111 as a 32-bit int.
    QTest::newRow("connect") << int(0x80010001) << generic.arg(-2147418111) << 0;
    QTest::newRow("positive") << 5 << generic.arg(5) << 0;
    QTest::newRow("-1") << -1 << generic.arg(-1) << 0;
}

void tst_CLoginDlg::errorTable()
{
    QFETCH(int, code);
    QFETCH(QString, message);
    QFETCH(int, lock);
    // Lock lengths in milliseconds, indexed by the lock's number: 5 minutes, 15 minutes and 1
    // hour. Index 0 means no lock and is not used.
    const qint64 durations[] = {0, 300000, 900000, 3600000};
    // A pending switch restores the password "x" into the form; the case types another over it.
    // The value 3 is there to show that a failed attempt sets it back to 0.
    writeConfig({{QStringLiteral("login/switch"), 3},
                 {QStringLiteral("login/pwd"), VADEvuzore::EncryptStringEx(QStringLiteral("x"))}});
    ZyCTestHook::SetResult(QStringLiteral("ZyCCreateServer"), code, 1);
    CLoginDlg dialog;
    QSignalSpy accepted(&dialog, &DURID::FrameLessDialog::accepted);
    child<QLineEdit>(&dialog, "userNameEdit")->setText(QStringLiteral("alice"));
    child<QLineEdit>(&dialog, "passwordEdit")->setText(QStringLiteral("wrong"));
    child<QComboBox>(&dialog, "cboxServer")->setEditText(QStringLiteral("127.0.0.1"));
    child<QLineEdit>(&dialog, "edtPort")->setText(QStringLiteral("9000"));
    child<QPushButton>(&dialog, "loginButton")->click();

    QCOMPARE(m_boxes->seen.size(), 1);
    QCOMPARE(m_boxes->seen.at(0).title, QStringLiteral("QObject|K4705_Message"));
    if (lock) {
        const QDateTime end = kNow.addMSecs(durations[lock]);
        QCOMPARE(m_boxes->seen.at(0).text, QStringLiteral("QObject|K4709_LockUser   ") + lockText(end));
        // Parsed back and compared in UTC, so the check is about the moment and not about the time
        // zone in which it was written.
        CZyTime stored(config(QStringLiteral("login/locktime%1").arg(lock)).toLatin1().constData());
        QCOMPARE(stored.ToQDateTime().toUTC(), end);
    } else {
        QCOMPARE(m_boxes->seen.at(0).text, message);
    }
    // A code starts its own lock only. For rows without a lock the loop covers all three keys.
    for (int i = 1; i <= 3; ++i) {
        if (i != lock)
            QVERIFY(config(QStringLiteral("login/locktime%1").arg(i)).isEmpty());
    }
    QCOMPARE(accepted.count(), 0);
    QVERIFY(!dialog.IsLogin());
    QVERIFY(app()->servers.isEmpty());
    QCOMPARE(config(QStringLiteral("login/switch")), QStringLiteral("0"));
    // The user name is stored by a successful login and not by an attempt.
    QVERIFY(!hasKey(QStringLiteral("login/user")));
}

void tst_CLoginDlg::lockLifeCycle()
{
    const int lock1 = int(0x80020007);
    // The result is set right before each click, so one dialog can go through a series of
    // different answers; 0 makes the attempt succeed.
    const auto attempt = [](CLoginDlg& dialog, int code) {
        ZyCTestHook::SetResult(QStringLiteral("ZyCCreateServer"), code, 1);
        child<QPushButton>(&dialog, "loginButton")->click();
    };
    writeConfig({{QStringLiteral("server/address"), QStringList{QStringLiteral("127.0.0.1:9000")}},
                 {QStringLiteral("login/user"), QStringLiteral("alice")}});
    const QString firstEnd = QStringLiteral("QObject|K4709_LockUser   ") + lockText(kNow.addMSecs(300000));
    QString stored;
    {
        CLoginDlg dialog;
        attempt(dialog, lock1);
        // At 10:00 the 5 minute lock ends at 10:05, and this text has to stay the same in the next
        // two reports.
        QCOMPARE(m_boxes->seen.last().text, firstEnd);
        stored = config(QStringLiteral("login/locktime1"));
        QVERIFY(!stored.isEmpty());

        // Reported again a minute later: the same end, the key untouched.
        CZyTime::SetClock([]() { return kNow.addSecs(60); });
        // At 10:01 a fresh lock would end at 10:06. The unchanged text and key show that a
        // repeated report does not extend a running lock.
        attempt(dialog, lock1);
        QCOMPARE(m_boxes->seen.last().text, firstEnd);
        QCOMPARE(config(QStringLiteral("login/locktime1")), stored);
    }
    {
        // The next dialog reads the lock back.
        CLoginDlg dialog;
        // This dialog was built at 10:01, with the lock known only from the file.
        attempt(dialog, lock1);
        QCOMPARE(m_boxes->seen.last().text, firstEnd);
        QCOMPARE(config(QStringLiteral("login/locktime1")), stored);
    }
    {
        // Past its end the stored lock is stale: a new report starts a new one.
        CZyTime::SetClock([]() { return kNow.addSecs(600); });
        CLoginDlg dialog;
        attempt(dialog, lock1);
        // The clock stands at 10:10, past the old end of 10:05, so the new lock runs until 10:15.
        const QDateTime renewed = kNow.addSecs(600).addMSecs(300000);
        QCOMPARE(m_boxes->seen.last().text, QStringLiteral("QObject|K4709_LockUser   ") + lockText(renewed));
        QCOMPARE(CZyTime(config(QStringLiteral("login/locktime1")).toLatin1().constData()).ToQDateTime().toUTC(),
                 renewed);

        // Starts a second lock beside the first, so the loop below shows that one wrong password
        // clears several of them.
        attempt(dialog, int(0x80020065));
        QVERIFY(!config(QStringLiteral("login/locktime3")).isEmpty());

        // A wrong password ends every lock.
        attempt(dialog, int(0x80020004));
        QCOMPARE(m_boxes->seen.last().text, QStringLiteral("QObject|K4706_ErrPassword"));
        for (int i = 1; i <= 3; ++i)
            QVERIFY(config(QStringLiteral("login/locktime%1").arg(i)).isEmpty());
    }
    {
        CLoginDlg dialog;
        attempt(dialog, int(0x80020064));
        QVERIFY(!config(QStringLiteral("login/locktime2")).isEmpty());
        // So does a successful login.
        attempt(dialog, 0);
        QVERIFY(dialog.IsLogin());
        for (int i = 1; i <= 3; ++i)
            QVERIFY(config(QStringLiteral("login/locktime%1").arg(i)).isEmpty());
    }
    // The clock is still at 10:10 and the locks are blank, so a new report again ends at 10:15. An
    // end remembered from an earlier dialog would show here.
    CLoginDlg dialog;
    attempt(dialog, lock1);
    QCOMPARE(m_boxes->seen.last().text,
             QStringLiteral("QObject|K4709_LockUser   ") + lockText(kNow.addSecs(600).addMSecs(300000)));
}

void tst_CLoginDlg::siteLocksOutAfterRepeatedFailures()
{
    // No result is set for the session call in this case, so the site file decides and does its
    // own counting of failures.
    writeConfig({{QStringLiteral("server/address"), QStringList{QStringLiteral("localhost:9000")}},
                 {QStringLiteral("login/user"), QStringLiteral("alice")}});
    CLoginDlg dialog;
    auto* password = child<QLineEdit>(&dialog, "passwordEdit");
    password->setText(QStringLiteral("wrong"));
    for (int i = 0; i < 4; ++i)
        child<QPushButton>(&dialog, "loginButton")->click();
    // One box for each attempt: the first says wrong password, the fourth reports the lock. At
    // which attempt in between the lock begins is left open.
    QCOMPARE(m_boxes->seen.size(), 4);
    QCOMPARE(m_boxes->seen.first().text, QStringLiteral("QObject|K4706_ErrPassword"));
    const QString locked = QStringLiteral("QObject|K4709_LockUser   ") + lockText(kNow.addMSecs(300000));
    QCOMPARE(m_boxes->seen.last().text, locked);
    // While locked even the right password is refused.
    password->setText(QLatin1String(kPassword));
    child<QPushButton>(&dialog, "loginButton")->click();
    // The same end as before, so an attempt during the lock does not push it back either.
    QCOMPARE(m_boxes->seen.last().text, locked);
    QVERIFY(!dialog.IsLogin());
    QVERIFY(app()->servers.isEmpty());
}

void tst_CLoginDlg::unreadableStoredLockIsNoLock()
{
    // A text that is no time must neither stop the dialog nor count as a running lock: the report
    // starts a new one ending 15 minutes after 10:00.
    writeConfig({{QStringLiteral("login/locktime2"), QStringLiteral("not a time")}});
    ZyCTestHook::SetResult(QStringLiteral("ZyCCreateServer"), int(0x80020064), 1);
    CLoginDlg dialog;
    child<QComboBox>(&dialog, "cboxServer")->setEditText(QStringLiteral("127.0.0.1"));
    child<QLineEdit>(&dialog, "edtPort")->setText(QStringLiteral("9000"));
    child<QPushButton>(&dialog, "loginButton")->click();
    QCOMPARE(m_boxes->seen.last().text,
             QStringLiteral("QObject|K4709_LockUser   ") + lockText(kNow.addMSecs(900000)));
}

void tst_CLoginDlg::autoLogin()
{
    writeConfig({{QStringLiteral("login/user"), QStringLiteral("alice")},
                 {QStringLiteral("login/save"), 1},
                 {QStringLiteral("login/autologin"), 0},
                 {QStringLiteral("login/pwd"), VADEvuzore::EncryptStringEx(QLatin1String(kPassword))},
                 {QStringLiteral("server/address"), QStringList{QStringLiteral("localhost:9000")}}});
    {
        CLoginDlg dialog;
        // A complete remembered login is there, so only the automatic flag keeps the call from
        // trying.
        QVERIFY(!dialog.AutoLogin());
        QVERIFY(ZyCTestHook::Calls().isEmpty());
        // Gives delayed work and the watcher, which looks every 5 ms, time to show up before the
        // case claims that nothing happened.
        QTest::qWait(30);
        QCOMPARE(m_boxes->seen.size(), 0);
        QVERIFY(!dialog.IsLogin());
    }
    // The dialog of the first block has read the old value, so a new one is built after the
    // change.
    VADEvuzore::SetAppSetting(QStringLiteral("login/autologin"), 1);
    CLoginDlg dialog;
    QSignalSpy accepted(&dialog, &DURID::FrameLessDialog::accepted);
    // The attempt is finished when the call returns: the login state and the recorded call can be
    // checked at once, without running the event loop.
    QVERIFY(dialog.AutoLogin());
    QCOMPARE(calls(QStringLiteral("ZyCCreateServer")), QStringList{sessionCall(kSession, QStringLiteral("alice"))});
    QVERIFY(dialog.IsLogin());
    // The client decides what follows: no local server, no accept.
    QCOMPARE(app()->hooks, (QStringList{QStringLiteral("SetUsername:alice"), QStringLiteral("SetServer")}));
    QCOMPARE(accepted.count(), 0);
    // The flag can be taken back from outside without another attempt.
    dialog.SetLogin(false);
    QVERIFY(!dialog.IsLogin());
}

void tst_CLoginDlg::failedAutoLoginKeepsTheSwitch()
{
    writeConfig({{QStringLiteral("login/user"), QStringLiteral("alice")},
                 {QStringLiteral("login/switch"), 5},
                 {QStringLiteral("login/autologin"), 1},
                 {QStringLiteral("login/pwd"), VADEvuzore::EncryptStringEx(QStringLiteral("wrong"))},
                 {QStringLiteral("server/address"), QStringList{QStringLiteral("127.0.0.1:9000")}}});
    CLoginDlg dialog;
    QVERIFY(!dialog.AutoLogin());
    QCOMPARE(calls(QStringLiteral("ZyCCreateServer")).size(), 1);
    QCOMPARE(m_boxes->seen.size(), 1);
    QCOMPARE(m_boxes->seen.at(0).text, QStringLiteral("QObject|K4706_ErrPassword"));
    // An attempt with the button sets this key back to 0, as errorTable() checks. The automatic
    // one leaves it at 5.
    QCOMPARE(config(QStringLiteral("login/switch")), QStringLiteral("5"));
}

void tst_CLoginDlg::keys_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("attempts");

    // attempts is the expected number of session calls and also of message boxes, since each
    // attempt in this table fails.
    QTest::newRow("Return") << "logindlg" << int(Qt::Key_Return) << 0 << true << 1;
    QTest::newRow("keypad Enter") << "logindlg" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true << 1;
    QTest::newRow("Return in the password") << "passwordEdit" << int(Qt::Key_Return) << 0 << true << 1;
    QTest::newRow("Enter in the user name") << "userNameEdit" << int(Qt::Key_Enter) << int(Qt::KeypadModifier)
                                             << true << 1;
    // The key goes through the button's state: a disabled button has to block Return just as it
    // blocks the mouse.
    QTest::newRow("Return, button disabled") << "logindlg" << int(Qt::Key_Return) << 0 << false << 0;
    QTest::newRow("Escape") << "logindlg" << int(Qt::Key_Escape) << 0 << true << 0;
    QTest::newRow("Escape in the password") << "passwordEdit" << int(Qt::Key_Escape) << 0 << true << 0;
}

void tst_CLoginDlg::keys()
{
    QFETCH(QString, target);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, enabled);
    QFETCH(int, attempts);
    // A refused attempt keeps the dialog open, so an accepted signal could only come from the
    // frameless dialog's own key handling.
    ZyCTestHook::SetResult(QStringLiteral("ZyCCreateServer"), int(0x80020004));
    writeConfig({{QStringLiteral("server/address"), QStringList{QStringLiteral("127.0.0.1:9000")}}});
    CLoginDlg dialog;
    QSignalSpy accepted(&dialog, &DURID::FrameLessDialog::accepted);
    QSignalSpy rejected(&dialog, &DURID::FrameLessDialog::rejected);
    child<QPushButton>(&dialog, "loginButton")->setEnabled(enabled);
    // findChild() searches only below the dialog, so the dialog's own name needs a case of its
    // own.
    QWidget* widget = target == dialog.objectName() ? &dialog : dialog.findChild<QWidget*>(target);
    QVERIFY(widget);
    QTest::keyClick(widget, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(calls(QStringLiteral("ZyCCreateServer")).size(), attempts);
    QCOMPARE(m_boxes->seen.size(), attempts);
    // The frameless dialog's own Return and Escape never ran.
    QCOMPARE(accepted.count(), 0);
    QCOMPARE(rejected.count(), 0);
}

void tst_CLoginDlg::noSecondAttemptWhileTheFirstRuns()
{
    ZyCTestHook::SetResult(QStringLiteral("ZyCCreateServer"), int(0x80020004));
    writeConfig({{QStringLiteral("server/address"), QStringList{QStringLiteral("127.0.0.1:9000")}}});
    CLoginDlg dialog;
    QPushButton* button = child<QPushButton>(&dialog, "loginButton");
    int during = -1;
    int shown = 0;
    // Called from the message box's event loop while the first click() has not yet returned, so
    // the click and the key inside it are true re-entries into the dialog.
    m_boxes->whileShown = [&]() {
        // Guards against endless nesting: if the dialog did start a second attempt, its box would
        // call this again.
        if (++shown > 1)
            return;
        // A click that reaches the dialog while its failure message is up.
        button->click();
        QTest::keyClick(&dialog, Qt::Key_Return);
        during = calls(QStringLiteral("ZyCCreateServer")).size();
    };
    button->click();
    // Measured inside the callback, while the box was up. The count of boxes after it shows that
    // no attempt was merely delayed.
    QCOMPARE(during, 1);
    QCOMPARE(m_boxes->seen.size(), 1);
    m_boxes->whileShown = nullptr;
    // Once the message is closed the next click is a new attempt.
    button->click();
    // The block has to be lifted after the failure; a dialog that forgot to do so would stay at 1.
    QCOMPARE(calls(QStringLiteral("ZyCCreateServer")).size(), 2);
}

namespace {
// A Qt message handler is a plain function and cannot carry a list along, so the list is reached
// through this pointer. Null turns the collecting off.
QStringList* s_messages = nullptr;
void collect(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (s_messages)
        s_messages->append(message);
}
} // namespace

void tst_CLoginDlg::passwordIsNeverLogged()
{
    const QString secret = QStringLiteral("Pa55-logcheck");
    writeConfig({{QStringLiteral("server/address"), QStringList{QStringLiteral("127.0.0.1:9000")}}});
    QStringList messages;
    s_messages = &messages;
    // Installed before the dialog is built, so messages from its constructor are collected too.
    const QtMessageHandler previous = qInstallMessageHandler(collect);
    {
        CLoginDlg dialog;
        child<QLineEdit>(&dialog, "userNameEdit")->setText(QStringLiteral("alice"));
        // The first attempt fails with this password, the second succeeds with the right one, so
        // the messages of both roads are examined.
        child<QLineEdit>(&dialog, "passwordEdit")->setText(secret);
        child<QCheckBox>(&dialog, "savePwdBox")->setChecked(true);
        child<QPushButton>(&dialog, "loginButton")->click();
        child<QLineEdit>(&dialog, "passwordEdit")->setText(QLatin1String(kPassword));
        child<QPushButton>(&dialog, "loginButton")->click();
        QVERIFY(dialog.IsLogin());
    }
    // The old handler comes back before the checks, so their own output does not land in the list
    // being examined.
    qInstallMessageHandler(previous);
    s_messages = nullptr;
    for (const QString& message : qAsConst(messages)) {
        QVERIFY2(!message.contains(secret), qPrintable(message));
        // Gives a fixed text instead of the message, which would print the password into the
        // test's output.
        QVERIFY2(!message.contains(QLatin1String(kPassword)), "the password was logged");
    }
    for (const QString& call : ZyCTestHook::Calls())
        QVERIFY(!call.contains(secret) && !call.contains(QLatin1String(kPassword)));
    QFile file(configPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The save box was checked, so the file does hold a password; it must not appear there in
    // plain text.
    QVERIFY(!file.readAll().contains(kPassword));
}

// ---- Languages -----------------------------------------------------------------

void tst_CLoginDlg::prepareLanguages()
{
    // Listed names in the working folder, catalogues in the application folder.
    QVERIFY(BrennixTest::writeFile(QStringLiteral("Languages/languages.ini"),
                                   "[Languages]\nEnglish=English\nZorbian=Zorbish\nMissing=Missingish\n"));
    // The files in the working folder are empty: for the list it is enough that they exist.
    // Zorbian lies one folder deeper to show that subfolders are searched, and Unlisted has a file
    // but no name in languages.ini, so it is not offered.
    QVERIFY(BrennixTest::writeFile(QStringLiteral("Languages/English.qm"), QByteArray()));
    QVERIFY(BrennixTest::writeFile(QStringLiteral("Languages/more/Zorbian.qm"), QByteArray()));
    QVERIFY(BrennixTest::writeFile(QStringLiteral("Languages/Missing.qm"), QByteArray()));
    QVERIFY(BrennixTest::writeFile(QStringLiteral("Languages/Unlisted.qm"), QByteArray()));
    // A link back up the tree must not be followed.
    QVERIFY(QFile::link(QStringLiteral(".."), QStringLiteral("Languages/more/up")));
    const QString catalogues = BrennixTest::applicationFolder() + QStringLiteral("/Languages/");
    // QFile::copy() does not overwrite, so the copy of an earlier row has to go first.
    QFile::remove(catalogues + QStringLiteral("Zorbian.qm"));
    QVERIFY(QFile::copy(QStringLiteral(LOGIN_FIXTURE_DIR "/Zorbian.qm"), catalogues + QStringLiteral("Zorbian.qm")));
    // Conditions for the cases: English has to be there as the fallback, and Missing has to lack a
    // catalogue although it is listed.
    QVERIFY(QFile::exists(catalogues + QStringLiteral("English.qm")));
    QVERIFY(!QFile::exists(catalogues + QStringLiteral("Missing.qm")));
}

void tst_CLoginDlg::languageList_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("login");

    // shown is the text in the box, language the key stored afterwards and login the button's
    // text. In the last row they differ on purpose: the box keeps the stored choice while English
    // is loaded and stored.
    QTest::newRow("stored language") << "Zorbian" << "Zorbish" << "Zorbian" << "Zorb login";
    QTest::newRow("none stored") << "" << "English" << "English" << "Log in";
    QTest::newRow("not listed") << "Klingon" << "English" << "English" << "Log in";
    QTest::newRow("catalogue missing") << "Missing" << "Missingish" << "English" << "Log in";
}

void tst_CLoginDlg::languageList()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(QString, language);
    QFETCH(QString, login);
    prepareLanguages();
    // The row "none stored" needs the key to be absent, so nothing is written for it.
    if (!stored.isEmpty())
        VADEvuzore::SetAppSetting(QStringLiteral("skin/language"), stored);
    // The catalogues answer, not the key translator.
    QCoreApplication::removeTranslator(&m_translator);
    CLoginDlg dialog;
    // Delivers the events waiting from the change of language, which relabel the widgets.
    QCoreApplication::processEvents();
    auto* box = child<QComboBox>(&dialog, "languageComboBox");
    QStringList names;
    for (int i = 0; i < box->count(); ++i)
        names << box->itemText(i);
    // The case does not depend on the order in which the folder is read, only on which names are
    // offered.
    names.sort();
    QCOMPARE(names, (QStringList{QStringLiteral("English"), QStringLiteral("Missingish"), QStringLiteral("Zorbish")}));
    QCOMPARE(box->currentText(), shown);
    QCOMPARE(config(QStringLiteral("skin/language")), language);
    QCOMPARE(QCoreApplication::translate("QObject", "K0432_Login"), login);
    // The catalogue answers at once, but the button may get its text only when further events run,
    // so this check waits for it.
    QTRY_COMPARE(fullText(child<QPushButton>(&dialog, "loginButton")), login);
    if (language == QLatin1String("Zorbian"))
        QCOMPARE(child<QLabel>(&dialog, "lblServer")->text(), QStringLiteral("Zorb server"));
}

void tst_CLoginDlg::noLanguagesFolder()
{
    VADEvuzore::SetAppSetting(QStringLiteral("skin/language"), QStringLiteral("Zorbian"));
    CLoginDlg dialog;
    // With no folder there is nothing to choose, and the stored language is kept instead of being
    // replaced by English. The key translator is still installed, so the button shows its key.
    QCOMPARE(child<QComboBox>(&dialog, "languageComboBox")->count(), 0);
    QCOMPARE(config(QStringLiteral("skin/language")), QStringLiteral("Zorbian"));
    QCOMPARE(fullText(child<QPushButton>(&dialog, "loginButton")), QStringLiteral("QObject|K0432_Login"));
}

void tst_CLoginDlg::choosingAMissingCatalogueFallsBackToEnglish()
{
    prepareLanguages();
    VADEvuzore::SetAppSetting(QStringLiteral("skin/language"), QStringLiteral("Zorbian"));
    QCoreApplication::removeTranslator(&m_translator);
    CLoginDlg dialog;
    QCOMPARE(QCoreApplication::translate("QObject", "K0432_Login"), QStringLiteral("Zorb login"));
    auto* box = child<QComboBox>(&dialog, "languageComboBox");
    // Changing the index is enough here; the server box needs activated as well.
    box->setCurrentIndex(box->findText(QStringLiteral("Missingish")));
    // The fallback is stored too, so the next start does not try the missing catalogue again.
    QCOMPARE(config(QStringLiteral("skin/language")), QStringLiteral("English"));
    QCOMPARE(QCoreApplication::translate("QObject", "K0432_Login"), QStringLiteral("Log in"));
    // Choosing a language that exists has to work after the fallback as well.
    box->setCurrentIndex(box->findText(QStringLiteral("Zorbish")));
    QCOMPARE(config(QStringLiteral("skin/language")), QStringLiteral("Zorbian"));
    QTRY_COMPARE(fullText(child<QPushButton>(&dialog, "loginButton")), QStringLiteral("Zorb login"));
}

// ---- Form ---------------------------------------------------------------------

void tst_CLoginDlg::countdown()
{
    CLoginDlg dialog;
    QPushButton* button = child<QPushButton>(&dialog, "loginButton");
    auto* timer = dialog.findChild<QTimer*>(QStringLiteral("countdownTimer"));
    QVERIFY(timer);
    QVERIFY(!timer->isActive());
    // The state in which the countdown is used: the button stays disabled while it shows a number
    // and is released at the end.
    button->setEnabled(false);
    // Ten ticks make one round: the first shows 9, the ninth shows 1, and the tenth brings back
    // the text and enables the button.
    for (int expected = 9; expected >= 1; --expected) {
        dialog.OnTimer();
        QCOMPARE(button->text(), QString::number(expected));
        QVERIFY(!button->isEnabled());
    }
    // A language change keeps the countdown.
    QEvent change(QEvent::LanguageChange);
    // Sent directly, so the relabelling is done when the call returns. It would put the login text
    // over the "1" if the dialog did not know that a countdown is running.
    QCoreApplication::sendEvent(&dialog, &change);
    QCOMPARE(button->text(), QStringLiteral("1"));
    dialog.OnTimer();
    QCOMPARE(fullText(button), QStringLiteral("QObject|K0432_Login"));
    QVERIFY(button->isEnabled());
    // Ticks past the end never show a number again.
    dialog.OnTimer();
    // After the end a language change has to set the login text again, so the dialog must no
    // longer count itself as counting down.
    QCoreApplication::sendEvent(&dialog, &change);
    QCOMPARE(fullText(button), QStringLiteral("QObject|K0432_Login"));
}

void tst_CLoginDlg::clientDrivesTheCountdown()
{
    // The dialog leaves its timer to the client, which connects and starts it:
    // each tick counts once.
    CLoginDlg dialog;
    QPushButton* button = child<QPushButton>(&dialog, "loginButton");
    auto* timer = dialog.findChild<QTimer*>(QStringLiteral("countdownTimer"));
    QVERIFY(timer);
    button->setEnabled(false);
    // This is the timer's only connection to OnTimer. Were there one in the dialog too, each tick
    // would count twice and the comparison below would fail.
    connect(timer, &QTimer::timeout, &dialog, &CLoginDlg::OnTimer);
    // Made after the connection to the dialog, so for each tick it has counted OnTimer has already
    // run.
    QSignalSpy ticks(timer, &QTimer::timeout);
    timer->start(10);
    QVERIFY(ticks.wait());
    timer->stop();
    // One tick shows 9, two show 8. The count comes from the spy because more than one tick may
    // pass before the timer stops.
    QCOMPARE(button->text(), QString::number(10 - ticks.count()));
}

void tst_CLoginDlg::checkBoxes()
{
    CLoginDlg dialog;
    auto* save = child<QCheckBox>(&dialog, "savePwdBox");
    auto* automatic = child<QCheckBox>(&dialog, "autologinBox");
    // Automatic login needs a remembered password, so checking this box checks the other one too.
    automatic->click();
    QVERIFY(automatic->isChecked());
    QVERIFY(save->isChecked());
    QCOMPARE(config(QStringLiteral("login/autologin")), QStringLiteral("1"));
    // The dependence works the other way as well: without a remembered password there can be no
    // automatic login.
    save->click();
    QVERIFY(!save->isChecked());
    QVERIFY(!automatic->isChecked());
    // Only a click on the automatic box itself writes its key.
    QCOMPARE(config(QStringLiteral("login/autologin")), QStringLiteral("1"));
    // Prepares a round in which the automatic box itself is clicked on and off, which writes 1 and
    // then 0.
    save->click();
    automatic->click();
    automatic->click();
    QCOMPARE(config(QStringLiteral("login/autologin")), QStringLiteral("0"));
}

namespace {

// Gives the check boxes the texts of a case.
class CheckBoxTexts : public QTranslator
{
public:
    QHash<QString, QString> texts;
    bool isEmpty() const override { return false; }
    QString translate(const char*, const char* source, const char*, int) const override
    {
        // A key without an entry gives a null string, so Qt goes on to the key translator
        // installed below.
        return texts.value(QString::fromLatin1(source));
    }
};

} // namespace

void tst_CLoginDlg::checkBoxesShowWholeTextsThatFit_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("save");
    QTest::addColumn<QString>("automatic");
    QTest::addColumn<bool>("serverWhole");
    QTest::addColumn<bool>("saveWhole");
    QTest::addColumn<bool>("automaticWhole");
    // The last three columns say whether each box shows its whole text. The third row mixes
    // lengths, since one long text must not shorten its short neighbours.
    QTest::newRow("short") << QStringLiteral("Local server") << QStringLiteral("Save")
                           << QStringLiteral("Automatic") << true << true << true;
    const QString longer = QStringLiteral("A text far too long for any row of the dialog");
    QTest::newRow("too long") << longer << longer << longer << false << false << false;
    QTest::newRow("one long, one short") << QStringLiteral("Local") << longer << QStringLiteral("Auto") << true
                                         << false << true;
}

void tst_CLoginDlg::checkBoxesShowWholeTextsThatFit()
{
    QFETCH(QString, server);
    QFETCH(QString, save);
    QFETCH(QString, automatic);
    QFETCH(bool, serverWhole);
    QFETCH(bool, saveWhole);
    QFETCH(bool, automaticWhole);
    CheckBoxTexts texts;
    texts.texts = {{QStringLiteral("K4786_ServerIP"), QStringLiteral("Server")},
                   {QStringLiteral("K4789_XServer"), server},
                   {QStringLiteral("K0083_LoginSave"), save},
                   {QStringLiteral("K0084_AutoLogin"), automatic}};
    // Installed before the dialog is built and after the key translator, so it is asked first.
    QCoreApplication::installTranslator(&texts);
    CLoginDlg dialog;
    dialog.show();
    // The widths are final only once the window has been laid out and shown, and the shortening
    // depends on them.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Removing a translator only posts the change of language to the windows. No event runs before
    // the checks, so the texts of the case are still in place.
    QCoreApplication::removeTranslator(&texts);

    auto* column = child<QWidget>(&dialog, "widget");
    const auto check = [column](QCheckBox* box, const QString& whole, bool shownWhole) {
        QCOMPARE(fullText(box), whole);
        // Both directions count: a text that fits must not be shortened, and one that does not fit
        // must not be shown whole.
        QCOMPARE(box->text() == whole, shownWhole);
        // Shown whole, a box needs no tool tip; shortened, it ends in an
        // ellipsis and stays inside the dialog's column.
        QCOMPARE(box->toolTip().isEmpty(), shownWhole);
        if (!shownWhole)
            QVERIFY(box->text().endsWith(QChar(0x2026)));
        // Compares in the column's coordinates, so a box that is simply wider than its column
        // fails even when its text is shortened.
        QVERIFY(QRect(QPoint(0, 0), column->size()).contains(QRect(box->mapTo(column, QPoint(0, 0)), box->size())));
    };
    check(child<QCheckBox>(&dialog, "chklunchsrv"), server, serverWhole);
    check(child<QCheckBox>(&dialog, "savePwdBox"), save, saveWhole);
    check(child<QCheckBox>(&dialog, "autologinBox"), automatic, automaticWhole);
}

void tst_CLoginDlg::styles()
{
    CLoginDlg dialog;
    auto* password = child<QLineEdit>(&dialog, "passwordEdit");
    password->setText(QStringLiteral("typed"));
    dialog.setUnLockStyle(true);
    // isHidden() tells whether a widget was hidden itself. The dialog is never shown here, so
    // isVisible() would be false for each of them and prove nothing.
    QVERIFY(child<QWidget>(&dialog, "savePwdBox")->isHidden());
    QVERIFY(child<QWidget>(&dialog, "languageComboBox")->isHidden());
    QVERIFY(child<QWidget>(&dialog, "loginButton")->isHidden());
    QVERIFY(!child<QWidget>(&dialog, "userNameEdit")->isEnabled());
    // Entering the style clears what was typed, so the password has to be given anew.
    QVERIFY(password->text().isEmpty());
    password->setText(QStringLiteral("again"));
    // Leaving the style undoes the hiding and disabling but keeps the field, which is why "again"
    // is still there below.
    dialog.setUnLockStyle(false);
    QVERIFY(!child<QWidget>(&dialog, "savePwdBox")->isHidden());
    QVERIFY(!child<QWidget>(&dialog, "languageComboBox")->isHidden());
    QVERIFY(!child<QWidget>(&dialog, "loginButton")->isHidden());
    QVERIFY(child<QWidget>(&dialog, "userNameEdit")->isEnabled());
    QCOMPARE(password->text(), QStringLiteral("again"));

    // Checked apart from the unlock style, because both hide the language box and each has to
    // bring it back.
    dialog.setSwitchUserStyle(true);
    QVERIFY(child<QWidget>(&dialog, "languageComboBox")->isHidden());
    dialog.setSwitchUserStyle(false);
    QVERIFY(!child<QWidget>(&dialog, "languageComboBox")->isHidden());
}

void tst_CLoginDlg::form()
{
    CLoginDlg dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("logindlg"));
    QCOMPARE(dialog.size(), QSize(872, 501));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("QObject|K4704_PageLogin"));
    // Qt::FramelessWindowHint is 0x800 and Qt::Sheet is 0x5, together 0x805. The mask drops the
    // other hints, which do not matter here.
    QCOMPARE(int(dialog.windowFlags() & (Qt::WindowType_Mask | Qt::FramelessWindowHint)), 0x805);
    // The text before the bar is the context of the lookup. A key moved to another context would
    // find no translation in a catalogue, although the dialog would still build.
    QCOMPARE(child<QLabel>(&dialog, "lblServer")->text(), QStringLiteral("CLoginDlg|K4786_ServerIP"));
    QCOMPARE(fullText(child<QCheckBox>(&dialog, "chklunchsrv")), QStringLiteral("CLoginDlg|K4789_XServer"));
    QCOMPARE(fullText(child<QCheckBox>(&dialog, "savePwdBox")), QStringLiteral("QObject|K0083_LoginSave"));
    QCOMPARE(child<QLineEdit>(&dialog, "passwordEdit")->echoMode(), QLineEdit::Password);
    QCOMPARE(child<QLineEdit>(&dialog, "passwordEdit")->maxLength(), 32);
    QCOMPARE(child<QLineEdit>(&dialog, "userNameEdit")->maxLength(), 32);
    // Keeps Return from adding the typed text by itself; enterInTheServerBoxInsertsNothing() shows
    // the effect.
    QCOMPARE(child<QComboBox>(&dialog, "cboxServer")->insertPolicy(), QComboBox::NoInsert);
    QCOMPARE(child<QWidget>(&dialog, "right")->property("uitype").toString(), QStringLiteral("LayeredWidget"));
    QCOMPARE(child<QWidget>(&dialog, "btnMinimized")->toolTip(), QStringLiteral("QObject|K0072_Str_MinWindow"));
    QCOMPARE(child<QWidget>(&dialog, "closeButton")->toolTip(), QStringLiteral("QObject|K0070_Close"));

    // Drag anywhere with the left button.
    dialog.move(100, 100);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QPoint start = dialog.pos();
    QTest::mousePress(&dialog, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // Built by hand to describe a drag: no button changes with this event, but the left one is
    // held.
    QMouseEvent move(QEvent::MouseMove, QPoint(25, 15), dialog.mapToGlobal(QPoint(25, 15)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&dialog, &move);
    QTest::mouseRelease(&dialog, Qt::LeftButton, Qt::NoModifier, QPoint(25, 15));
    // From (5, 5) to (25, 15) the mouse moves by 20 and 10, and the window has to follow by
    // exactly that. It is measured from the position after showing, as the window system may place
    // it elsewhere than at (100, 100).
    QCOMPARE(dialog.pos(), start + QPoint(20, 10));
    BrennixTest::grabToPng(&dialog, QStringLiteral("clogindlg"));
    dialog.hide();
}

// Names RecordingApp as the application class, which app() relies on. The moc output is included
// after it because the test class is declared in a source file and not in a header.
BRENNIX_TEST_MAIN_WITH(RecordingApp, tst_CLoginDlg)
#include "tst_clogindlg.moc"
