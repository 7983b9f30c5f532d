// The upgrade dialog: the offer read from the two version files, its three
// views, and downloads from a real HTTP server (python3 -m http.server) and a
// scripted one: a signed installer is started (it writes a marker), anything
// unsigned, tampered, cut short, redirected or missing is refused and
// deleted, and cancelling works whenever the download ends.

#include "support/BrennixTest.h"

#include "UpgradePeers.h"

#include "dialogs/UpgradeDlg.h"
#include "foundation/VADEvuzore.h"
#include "framework/FrameLessDialog.h"

#include <QLabel>
#include <QNetworkReply>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>

using UpgradePeers::ScriptedHttpServer;

namespace {

// Both constants go into the offer and into installerName(), giving "Setup-V2.0.0.123.exe". The
// scripted server's paths are built from that name, so the offer and the served address must keep
// using the same pair.
const char kPrefix[] = "Setup-";
const char kInner[] = "V2.0.0.123";

QString appFolder()
{
    return VADEvuzore::GetModuleFileInformations();
}

QString upgradeFolder()
{
    return appFolder() + QStringLiteral("/UpgradeExe");
}

QString markerPath()
{
    // An absolute path, so the script writes to the file the test reads, whatever folder it is
    // started in.
    return QDir::currentPath() + QStringLiteral("/installer-ran.txt");
}

QByteArray marker()
{
    // A missing marker reads as empty, so "not started yet" and "never started" look alike: tests
    // that expect a start have to poll.
    QFile file(markerPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the test installer does: say that it ran, once per start.
QByteArray installer()
{
    // Appending makes a second start visible: the marker would then hold two lines and no longer
    // equal "started\n".
    return "#!/bin/sh\nprintf 'started\\n' >> '" + QFile::encodeName(markerPath()) + "'\n";
}

QStringList downloads()
{
    // The folder also holds VEVUpdateInfo.ini, hence the name filter. QDir::System is needed for
    // the links to /dev/full in transferEndsEarly, which lead to a device and would be left out by
    // QDir::Files alone.
    return QDir(upgradeFolder()).entryList({QStringLiteral("*.exe")}, QDir::Files | QDir::System);
}

// The default inner version goes with a [123] group in updateInfo: "123" are its ninth to eleventh
// characters, after the eight letters "ABCDEFGH". A test that passes another inner version has to
// place its keys accordingly.
bool writeOffer(const QString& url, const QByteArray& updateInfo,
                const QByteArray& innerVersion = "ABCDEFGH123xyz")
{
    QDir().mkpath(upgradeFolder());
    return BrennixTest::writeFile(appFolder() + QStringLiteral("/VEVVerInfo.ini"),
                                  "[Version_Info]\nVersion=1.0.0\nInnerVer=" + innerVersion + "\nUrl=" + url.toUtf8()
                                      + "\n")
        && BrennixTest::writeFile(upgradeFolder() + QStringLiteral("/VEVUpdateInfo.ini"), updateInfo);
}

bool writeStandardOffer(const QString& url)
{
    // The only note text is English, so this offer relies on the language that initTestCase sets
    // and offer() puts back.
    return writeOffer(url, QByteArray("[123]\nVersion=2.0.0\nInnerVer=") + kInner + "\nPrefixName=" + kPrefix
                               + "\nEnglish=Faster playback\n");
}

QString installerName()
{
    return QLatin1String(kPrefix) + QLatin1String(kInner) + QStringLiteral(".exe");
}

struct Dialog
{
    Dialog()
        : finished(&dialog, &QDialog::finished)
    {
        // Shown without exec, so the test keeps control and lets the QTRY macros run the event
        // loop. Showing it is also what lets the isVisible checks on the child widgets succeed.
        dialog.show();
    }

    QPushButton* button() { return dialog.findChild<QPushButton*>(QStringLiteral("m_btnUpgrade")); }
    QLabel* label(const char* name) { return dialog.findChild<QLabel*>(QLatin1String(name)); }
    QLabel* title() { return label("lblUpgradeTitle"); }
    QLabel* current() { return label("lblUpgradeCurrent"); }
    QLabel* percent() { return label("lblUpgradePercent"); }
    QLabel* failImage() { return label("failImage"); }
    QTextEdit* notes() { return dialog.findChild<QTextEdit*>(QStringLiteral("txtUpgradeNotes")); }
    QProgressBar* progress() { return dialog.findChild<QProgressBar*>(QStringLiteral("upgradeProgress")); }
    void click() { QTest::mouseClick(button(), Qt::LeftButton); }
    // Looks for replies anywhere below the dialog. A reply that has finished but is not yet
    // deleted still counts, so callers usually wait for this rather than check it once.
    bool idle() { return dialog.findChildren<QNetworkReply*>().isEmpty(); }
    // The failure view with nothing left running and nothing left behind.
    bool refused() { return failImage()->isVisible() && idle() && downloads().isEmpty(); }

    // Must stay declared before the spy: members are built in this order and destroyed in reverse,
    // so the spy has a live dialog to connect to and goes away first.
    UpgradeDlg dialog;
    QSignalSpy finished;
};

} // namespace

// Keys are made once in initTestCase, and init clears the marker and the download folder before
// each test or data row. A test then puts up a server, writes an offer pointing to it, and only
// then builds a Dialog and clicks. The installer is requested first and its ".sig" file after it
// has fully arrived. The outcome is read from three places: the dialog's result, the files left in
// the download folder, and the marker written by the started script.
class tst_UpgradeDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void offer_data();
    void offer();
    void failureViewWithoutItsFolder();
    void download_data();
    void download();
    void noLengthLeavesTheProgressAlone();
    void transferEndsEarly_data();
    void transferEndsEarly();
    void cancel_data();
    void cancel();
    void closingTheDialogEndsTheDownload();
    void eachDialogKeepsItsView();

private:
    bool serveSigned(ScriptedHttpServer& server, ScriptedHttpServer::Response installerResponse);
    // A signed installer whose download stops half-way until release().
    bool serveHeld(ScriptedHttpServer& server);

    // m_key's public half is the installed one. m_otherKey only signs, to give a signature that
    // doesn't match it, and of m_ecKey only the public half is used, as a key of the wrong type.
    UpgradePeers::SigningKey m_key;
    UpgradePeers::SigningKey m_otherKey;
    UpgradePeers::SigningKey m_ecKey;
};

void tst_UpgradeDlg::initTestCase()
{
    QString why;
    QVERIFY2(m_key.make(&why), qPrintable(why));
    QVERIFY2(m_otherKey.make(&why), qPrintable(why));
    QVERIFY2(m_ecKey.make(&why, {QStringLiteral("-algorithm"), QStringLiteral("EC"), QStringLiteral("-pkeyopt"),
                                 QStringLiteral("ec_paramgen_curve:P-256")}),
             qPrintable(why));
    // The installation's public key.
    QVERIFY(BrennixTest::writeFile(appFolder() + QStringLiteral("/VEVUpgradeKey.pem"), m_key.publicPem()));
    // Every offer but those of offer() has its notes in English or doesn't look at them, so this
    // stays the standing language.
    VADEvuzore::SetAppSetting(QStringLiteral("skin/language"), QStringLiteral("English"));
}

void tst_UpgradeDlg::init()
{
    // QtTest calls init before every data row as well. A marker or an .exe left by one row would
    // make the next look started, or spoil its file count.
    QFile::remove(markerPath());
    QDir(upgradeFolder()).removeRecursively();
    QDir().mkpath(upgradeFolder());
}

// The response comes by value, so a caller sets only how it is sent (held, dropped, without a
// length) and the body is filled in here. The server must already be listening, as the offer
// written at the end contains its address.
bool tst_UpgradeDlg::serveSigned(ScriptedHttpServer& server, ScriptedHttpServer::Response installerResponse)
{
    const QString signedFile = QDir::currentPath() + QStringLiteral("/signed.bin");
    QString why;
    if (!BrennixTest::writeFile(signedFile, installer()))
        return false;
    // Signing works on a file, so the script's bytes are written out first; the same bytes become
    // the response body, which is why the signature matches.
    const QByteArray signature = m_key.sign(signedFile, &why);
    if (signature.isEmpty()) {
        qWarning("%s", qPrintable(why));
        return false;
    }
    installerResponse.body = installer();
    server.serve(QStringLiteral("/updates/") + installerName(), installerResponse);
    server.serve(QStringLiteral("/updates/") + installerName() + QStringLiteral(".sig"), {200, signature});
    return writeStandardOffer(server.url(QStringLiteral("updates/")));
}

bool tst_UpgradeDlg::serveHeld(ScriptedHttpServer& server)
{
    ScriptedHttpServer::Response response;
    // Twelve bytes lie just past the script's ten-byte first line, so the download has begun but
    // is far from complete.
    response.holdAt = 12;
    // The order matters: listen first, then build the offer from the server's address.
    return server.listen() && serveSigned(server, response);
}

void tst_UpgradeDlg::offer_data()
{
    QTest::addColumn<QByteArray>("innerVersion");
    QTest::addColumn<QByteArray>("updateInfo");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("notes");
    // The path is the Url, PrefixName, InnerVer and ".exe" run together: "/u/" + "Setup-" + "V2"
    // gives "/u/Setup-V2.exe". Absent keys add nothing, which leaves "/u/.exe" in several rows.
    QTest::addColumn<QString>("path");   // the address asked for

    QTest::newRow("group from the inner version")
        << QByteArray("ABCDEFGH123xyz")
        << QByteArray("[123]\nVersion=2.0.0\nInnerVer=V2\nPrefixName=Setup-\nGerman=Neu\nEnglish=New\n") << "English"
        << "K4727_Ver:2.0.0,K4728_UpInfo:" << "New" << "/u/Setup-V2.exe";
    QTest::newRow("language in another case")
        << QByteArray("ABCDEFGH123xyz") << QByteArray("[123]\nVersion=2.0.0\nGerman=Neu\nEnglish=New\n") << "german"
        << "K4727_Ver:2.0.0,K4728_UpInfo:" << "Neu" << "/u/.exe";
    // Here the key is "Traditional" and the setting is in capitals, so the lookup has to ignore
    // case.
    QTest::newRow("the last language of the list")
        << QByteArray("ABCDEFGH123xyz") << QByteArray("[123]\nTraditional=New\n") << "TRADITIONAL"
        << "K4727_Ver:,K4728_UpInfo:" << "New" << "/u/.exe";
    QTest::newRow("unknown language") << QByteArray("ABCDEFGH123xyz") << QByteArray("[123]\nEnglish=New\n")
                                      << "Klingon" << "K4727_Ver:,K4728_UpInfo:" << "" << "/u/.exe";
    // Three characters are too few to name a group, so the values come from [General], where the
    // INI format of QSettings keeps ungrouped keys. The [123] group is a decoy: version 2.0.0 in
    // the title would mean it had been read.
    QTest::newRow("short inner version: keys outside any group")
        << QByteArray("ABC") << QByteArray("[General]\nVersion=3.0\nInnerVer=X3\nPrefixName=P\nEnglish=Top\n"
                                           "[123]\nVersion=2.0.0\n")
        << "English" << "K4727_Ver:3.0,K4728_UpInfo:" << "Top" << "/u/PX3.exe";
    // The mark "//n" turns into two line breaks and three spaces.
    QTest::newRow("two texts joined by //n")
        << QByteArray("ABCDEFGH123xyz") << QByteArray("[123]\nEnglish=Faster playback//nFewer crashes\n")
        << "English" << "K4727_Ver:,K4728_UpInfo:" << "Faster playback\n\n   Fewer crashes" << "/u/.exe";
    // QSettings splits an unquoted INI value at its commas into a list, and Qt 5 doesn't read such
    // files as UTF-8 by default; the note must still arrive whole.
    QTest::newRow("UTF-8 notes with a comma")
        << QByteArray("ABCDEFGH123xyz") << QByteArray("[123]\nGerman=Schnellere Wiedergabe, weniger Fehler – äöü\n")
        << "German" << "K4727_Ver:,K4728_UpInfo:" << "Schnellere Wiedergabe, weniger Fehler – äöü" << "/u/.exe";
    // Read as HTML, the note would come back from toPlainText as just "Big", without its tags.
    QTest::newRow("markup stays text")
        << QByteArray("ABCDEFGH123xyz") << QByteArray("[123]\nVersion=<b>2</b>\nEnglish=<h1>Big</h1>\n")
        << "English" << "K4727_Ver:<b>2</b>,K4728_UpInfo:" << "<h1>Big</h1>" << "/u/.exe";
    // With chained QString::arg calls, a "%1" brought in by one value would be replaced by the
    // next; the title must show it unchanged.
    QTest::newRow("%1 in a value stays")
        << QByteArray("ABCDEFGH123xyz") << QByteArray("[123]\nVersion=2.0 %1\n") << "English"
        << "K4727_Ver:2.0 %1,K4728_UpInfo:" << "" << "/u/.exe";
}

void tst_UpgradeDlg::offer()
{
    QFETCH(QByteArray, innerVersion);
    QFETCH(QByteArray, updateInfo);
    QFETCH(QString, language);
    QFETCH(QString, title);
    QFETCH(QString, notes);
    QFETCH(QString, path);

    ScriptedHttpServer server;
    QVERIFY(server.listen());
    QVERIFY(writeOffer(server.url(QStringLiteral("u/")), updateInfo, innerVersion));
    VADEvuzore::SetAppSetting(QStringLiteral("skin/language"), language);

    Dialog upgrade;
    // Put back straight after construction, since the dialog has taken its texts by then and a
    // failing QCOMPARE below would return and leave a foreign language for later tests.
    VADEvuzore::SetAppSetting(QStringLiteral("skin/language"), QStringLiteral("English"));
    QCOMPARE(upgrade.title()->text(), title);
    QCOMPARE(upgrade.current()->text(), QStringLiteral("K4726_NowVar:1.0.0"));
    QCOMPARE(upgrade.notes()->toPlainText(), notes);
    QCOMPARE(upgrade.button()->text(), QStringLiteral("K4729_BtnUp"));
    QCOMPARE(upgrade.title()->textFormat(), Qt::PlainText);
    QVERIFY(upgrade.notes()->isVisible() && upgrade.current()->isVisible());
    QVERIFY(!upgrade.progress()->isVisible() && !upgrade.failImage()->isVisible());
    QCOMPARE(upgrade.current()->geometry(), QRect(36, 369, 200, 24));
    QCOMPARE(upgrade.button()->geometry(), QRect(452, 369, 130, 24));

    upgrade.click();
    // Nothing is served at this address, so every row ends in the failure view; the point is which
    // address was asked for.
    QTRY_VERIFY(upgrade.refused());
    // value(0) gives an empty string when no request came, so that case fails the comparison
    // instead of reading past the end of the list.
    QCOMPARE(server.requests().value(0), path);
}

void tst_UpgradeDlg::failureViewWithoutItsFolder()
{
    QVERIFY(writeStandardOffer(QStringLiteral("http://127.0.0.1:9/")));
    Dialog upgrade;
    // Only after the dialog is built, because the update information it reads lies in this folder.
    QDir(upgradeFolder()).removeRecursively();
    upgrade.click();
    // A plain QVERIFY, without waiting: with no folder to write to, the failure view has to be up
    // by the time the click returns.
    QVERIFY(upgrade.failImage()->isVisible());
    QCOMPARE(upgrade.title()->pos(), QPoint(67, 37));
    QCOMPARE(upgrade.title()->text(), QStringLiteral("K4723_UpFail"));
    QCOMPARE(upgrade.current()->geometry(), QRect(87, 158, 260, 60));
    QCOMPARE(upgrade.current()->text(), QStringLiteral("K4724_UpNetError"));
    QVERIFY(!upgrade.notes()->isVisible() && !upgrade.progress()->isVisible());
    QCOMPARE(upgrade.button()->text(), QStringLiteral("K4730_Close"));
    QVERIFY(!BrennixTest::grabToPng(&upgrade.dialog, QStringLiteral("upgradedlg-failed")).isEmpty());
    // In this view the same button closes the dialog, as rejected, rather than trying the upgrade
    // again.
    upgrade.click();
    QCOMPARE(upgrade.finished.count(), 1);
    QCOMPARE(upgrade.dialog.result(), int(QDialog::Rejected));
}

void tst_UpgradeDlg::download_data()
{
    QTest::addColumn<QByteArray>("served");      // null: nothing at the address
    QTest::addColumn<QByteArray>("signedBytes"); // null: no signature file
    QTest::addColumn<bool>("otherKey");
    QTest::addColumn<bool>("folderAtAddress");   // http.server redirects it
    QTest::addColumn<QByteArray>("installedKey");  // null: the test's public key
    QTest::addColumn<bool>("started");

    const QByteArray script = installer();
    // A null array, meaning that the row leaves the installed key as it is.
    const QByteArray key;
    QTest::newRow("signed installer") << script << script << false << false << key << true;
    QTest::newRow("no signature") << script << QByteArray() << false << false << key << false;
    QTest::newRow("tampered") << script + "echo more\n" << script << false << false << key << false;
    // The file server announces the shortened length, so the transfer itself completes and only
    // the signature check can notice the five missing bytes.
    QTest::newRow("truncated") << script.left(script.size() - 5) << script << false << false << key << false;
    QTest::newRow("signed with another key") << script << script << true << false << key << false;
    QTest::newRow("signature of another file")
        << script << QByteArray("#!/bin/sh\n") << false << false << key << false;
    // Python's file server answers a folder address that lacks its final slash with a redirect to
    // the one that has it; the dialog must end in the failure view.
    QTest::newRow("redirected") << QByteArray() << QByteArray() << false << true << key << false;
    QTest::newRow("missing") << QByteArray() << QByteArray() << false << false << key << false;
    // QByteArray("") is empty but not null, so download() does overwrite the key file, with
    // nothing in it.
    QTest::newRow("no public key installed") << script << script << false << false << QByteArray("") << false;
    QTest::newRow("public key of another type") << script << script << false << false << m_ecKey.publicPem() << false;
}

void tst_UpgradeDlg::download()
{
    QFETCH(QByteArray, served);
    QFETCH(QByteArray, signedBytes);
    QFETCH(bool, otherKey);
    QFETCH(bool, folderAtAddress);
    QFETCH(QByteArray, installedKey);
    QFETCH(bool, started);

    QTemporaryDir site;
    QVERIFY(site.isValid());
    const QString file = site.path() + QStringLiteral("/updates/") + installerName();
    QDir().mkpath(site.path() + QStringLiteral("/updates"));
    if (folderAtAddress)
        QVERIFY(QDir().mkpath(file));
    if (!served.isNull())
        QVERIFY(BrennixTest::writeFile(file, served));
    if (!signedBytes.isNull()) {
        const QString original = site.path() + QStringLiteral("/original");
        QVERIFY(BrennixTest::writeFile(original, signedBytes));
        QString why;
        // The signature covers signedBytes, not the served bytes; rows such as "tampered" differ
        // only in that gap.
        const QByteArray signature = (otherKey ? m_otherKey : m_key).sign(original, &why);
        QVERIFY2(!signature.isEmpty(), qPrintable(why));
        QVERIFY(BrennixTest::writeFile(file + QStringLiteral(".sig"), signature));
    }
    UpgradePeers::FolderHttpServer server;
    QString why;
    QVERIFY2(server.start(site.path(), &why), qPrintable(why));
    QVERIFY(writeStandardOffer(server.url(QStringLiteral("updates/"))));

    const QString keyPath = appFolder() + QStringLiteral("/VEVUpgradeKey.pem");
    // The key file is replaced before the dialog exists, so the row's key is in place whenever the
    // dialog reads it.
    if (!installedKey.isNull())
        QVERIFY(BrennixTest::writeFile(keyPath, installedKey));
    // The destructor puts the test's key back on every way out, including the early return of a
    // failed check. Without it, the rows after "no public key installed" would run with an empty
    // key file.
    struct KeyBack
    {
        ~KeyBack() { BrennixTest::writeFile(path, pem); }
        QString path;
        QByteArray pem;
    } keyBack{keyPath, m_key.publicPem()};

    Dialog upgrade;
    upgrade.click();
    if (!started) {
        QTRY_VERIFY_WITH_TIMEOUT(upgrade.refused(), 20000);
        // A failed upgrade leaves the dialog open on its failure view, so finished must not have
        // been emitted.
        QCOMPARE(upgrade.finished.count(), 0);
        QVERIFY(marker().isEmpty());
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(upgrade.finished.count(), 1, 20000);
    QCOMPARE(upgrade.dialog.result(), int(QDialog::Accepted));
    // The installer runs as a separate process and may write its marker after the dialog has
    // closed, hence the wait.
    QTRY_COMPARE_WITH_TIMEOUT(marker(), QByteArray("started\n"), 20000);
    const QStringList kept = downloads();
    QCOMPARE(kept.size(), 1);
    // Fourteen digits are a time in the form yyyyMMddHHmmss, for example 20260105093000.exe; the
    // name from the server isn't used on disk.
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d{14}\\.exe$")).match(kept.first()).hasMatch(),
             qPrintable(kept.first()));
    QFile copy(upgradeFolder() + QLatin1Char('/') + kept.first());
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), served);
    // Masks out three permissions and expects none of them: the owner can't write the kept file,
    // and group and others can't read it.
    QCOMPARE(copy.permissions() & (QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther),
             QFileDevice::Permissions());
    QCOMPARE(upgrade.progress()->value(), 100);
    QCOMPARE(upgrade.percent()->text(), QStringLiteral("K4722_UpgradeProgress 100%"));
}

void tst_UpgradeDlg::noLengthLeavesTheProgressAlone()
{
    ScriptedHttpServer server;
    QVERIFY(server.listen());
    ScriptedHttpServer::Response response;
    response.noLength = true;
    response.holdAt = 12;
    QVERIFY(serveSigned(server, response));

    Dialog upgrade;
    // Taken before the click, since the expectation is that the bar doesn't move, whatever value
    // it starts from.
    const int before = upgrade.progress()->value();
    upgrade.click();
    QTRY_VERIFY(server.holding());
    QVERIFY(upgrade.progress()->isVisible());
    QCOMPARE(upgrade.title()->text(), QStringLiteral("K4725_UpTitle"));
    QCOMPARE(upgrade.button()->text(), QStringLiteral("K0010_Cancel"));
    QVERIFY(!BrennixTest::grabToPng(&upgrade.dialog, QStringLiteral("upgradedlg-downloading")).isEmpty());
    // Without a length the total is unknown and no percentage can be worked out, so the bar keeps
    // its value and the percent label stays empty even though bytes have arrived.
    QCOMPARE(upgrade.progress()->value(), before);
    QCOMPARE(upgrade.percent()->text(), QString());
    server.release();
    QTRY_COMPARE(upgrade.finished.count(), 1);
    QCOMPARE(upgrade.dialog.result(), int(QDialog::Accepted));
    QTRY_COMPARE(marker(), QByteArray("started\n"));
}

void tst_UpgradeDlg::transferEndsEarly_data()
{
    QTest::addColumn<bool>("drop");
    QTest::addColumn<bool>("unwritable");
    QTest::newRow("connection dropped half-way") << true << false;
    QTest::newRow("disk full") << false << true;
}

void tst_UpgradeDlg::transferEndsEarly()
{
    QFETCH(bool, drop);
    QFETCH(bool, unwritable);

    ScriptedHttpServer server;
    QVERIFY(server.listen());
    ScriptedHttpServer::Response response;
    if (drop) {
        response.holdAt = 20;
        response.drop = true;
    }
    QVERIFY(serveSigned(server, response));
    if (unwritable) {
        // Whichever second the click falls in, its file is the full device.
        const QDateTime now = QDateTime::currentDateTime();
        // One link for each of the next 30 seconds, named as the dialog names its download.
        // /dev/full can be opened but fails each write with "no space left", which imitates a full
        // disk.
        for (int second = 0; second < 30; ++second) {
            const QString name = now.addSecs(second).toString(QStringLiteral("yyyyMMddHHmmss"));
            QVERIFY(QFile::link(QStringLiteral("/dev/full"), upgradeFolder() + QLatin1Char('/') + name
                                                                 + QStringLiteral(".exe")));
        }
    }

    Dialog upgrade;
    upgrade.click();
    // refused() can't be used here: in the "disk full" row the unused links still count as
    // downloads.
    QTRY_VERIFY_WITH_TIMEOUT(upgrade.failImage()->isVisible() && upgrade.idle(), 20000);
    QCOMPARE(upgrade.finished.count(), 0);
    // Of the 30 links the dialog deletes just the one it wrote through, which leaves 29. Deleting
    // a link leaves the device itself alone.
    if (!unwritable)
        QVERIFY(downloads().isEmpty());
    else
        QCOMPARE(downloads().size(), 29);
    // A transfer that broke off is given up at once, without asking for the signature.
    QVERIFY(!server.requests().contains(QStringLiteral("/updates/") + installerName() + QStringLiteral(".sig")));
    QVERIFY(marker().isEmpty());
}

void tst_UpgradeDlg::cancel_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<bool>("finishWhileAsking");
    // The outcome follows the answer alone: started is the opposite of confirm, whether or not the
    // download ended during the question.
    QTest::addColumn<bool>("started");

    QTest::newRow("confirmed while downloading") << true << false << false;
    QTest::newRow("declined: the download goes on") << false << false << true;
    QTest::newRow("finished during the question, then confirmed") << true << true << false;
    QTest::newRow("finished during the question, then declined") << false << true << true;
}

void tst_UpgradeDlg::cancel()
{
    QFETCH(bool, confirm);
    QFETCH(bool, finishWhileAsking);
    QFETCH(bool, started);

    ScriptedHttpServer server;
    QVERIFY(serveHeld(server));
    Dialog upgrade;
    upgrade.click();
    QTRY_VERIFY(server.holding());

    bool asked = false;
    bool endedWhileAsking = false;
    // Set up before the click, because the click doesn't return until the question has been
    // answered.
    BrennixTest::whenShown(QStringLiteral("inframessagebox"), [&](QWidget* box) {
        asked = true;
        if (finishWhileAsking) {
            // The question runs its own event loop, so the transfer goes on and can finish behind
            // it.
            server.release();
            // Installer and signature both in, nothing left running.
            QTRY_VERIFY_WITH_TIMEOUT(server.completed() >= 2 && upgrade.idle(), 20000);
            // Only noted here and checked once the click has returned, since a failed QVERIFY
            // inside the lambda would leave the lambda and not the test.
            endedWhileAsking = upgrade.finished.count() > 0 || !marker().isEmpty();
        }
        qobject_cast<DURID::FrameLessDialog*>(box)->done(confirm ? 1 : 0);
    });
    upgrade.click();
    QVERIFY(asked);
    QVERIFY2(!endedWhileAsking, "the installer was started while the question was open");

    // Just the row "declined: the download goes on" still has a held server here. The download
    // must look untouched, and then be released so that it can end.
    if (!confirm && !finishWhileAsking) {
        QCOMPARE(upgrade.button()->text(), QStringLiteral("K0010_Cancel"));
        QCOMPARE(upgrade.finished.count(), 0);
        server.release();
    }
    if (started) {
        QTRY_COMPARE(upgrade.finished.count(), 1);
        QCOMPARE(upgrade.dialog.result(), int(QDialog::Accepted));
        QTRY_COMPARE(marker(), QByteArray("started\n"));
        QCOMPARE(downloads().size(), 1);
    } else {
        // No waiting: a confirmed cancel has to close the dialog before the click returns.
        QCOMPARE(upgrade.finished.count(), 1);
        QCOMPARE(upgrade.dialog.result(), int(QDialog::Rejected));
        // In the row "confirmed while downloading" the server still holds the response, so the
        // reply can go away only by being aborted.
        QTRY_VERIFY(upgrade.idle());
        QVERIFY(downloads().isEmpty());
        QVERIFY(marker().isEmpty());
    }
}

void tst_UpgradeDlg::closingTheDialogEndsTheDownload()
{
    ScriptedHttpServer server;
    QVERIFY(serveHeld(server));
    Dialog upgrade;
    upgrade.click();
    QTRY_VERIFY(server.holding());
    // Closes the dialog directly rather than through its button, so no question is asked.
    upgrade.dialog.reject();
    QTRY_VERIFY(upgrade.idle());
    QVERIFY(downloads().isEmpty());
    // Released only after the reply is gone: the rest of the installer must neither bring the
    // download back nor emit finished a second time.
    server.release();
    QVERIFY(marker().isEmpty());
    QCOMPARE(upgrade.finished.count(), 1);
}

void tst_UpgradeDlg::eachDialogKeepsItsView()
{
    ScriptedHttpServer server;
    QVERIFY(serveHeld(server));
    Dialog first;
    first.click();
    QTRY_VERIFY(server.holding());

    // A second dialog offers the upgrade; the first still downloads, and its
    // button still asks whether to cancel rather than starting anew.
    Dialog second;
    QCOMPARE(second.button()->text(), QStringLiteral("K4729_BtnUp"));
    bool asked = false;
    BrennixTest::whenShown(QStringLiteral("inframessagebox"), [&asked](QWidget* box) {
        asked = true;
        qobject_cast<DURID::FrameLessDialog*>(box)->done(0);
    });
    first.click();
    QVERIFY(asked);
    // Still the one installer request: the click neither began a second download nor let the held
    // one move on to its signature.
    QCOMPARE(server.requests().size(), 1);
    server.release();
    QTRY_COMPARE(first.finished.count(), 1);
    QCOMPARE(first.dialog.result(), int(QDialog::Accepted));
    // The first dialog's success must not close the second, which shows that the view and the
    // download belong to each dialog.
    QCOMPARE(second.finished.count(), 0);
    QTRY_COMPARE(marker(), QByteArray("started\n"));
}

BRENNIX_TEST_MAIN(tst_UpgradeDlg)
#include "tst_upgradedlg.moc"
