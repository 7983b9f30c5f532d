// The change-password dialog: the strength rating, the order of the checks
// (each with its toast at its field, nothing sent), the server's answer
// deciding the result, the logged-in record taking the new password, and no
// record left behind per attempt. Runs against the client library's
// simulated site, steered by its test hook where the site cannot refuse.
#include "support/BrennixTest.h"

#include "DialogTestSupport.h"
#include "MainWindowFixtures.h"

#include "foundation/VADEvuzore.h"
#include "framework/CLogout.h"
#include "framework/FrameLessDialog.h"
#include "framework/ModifyPassword.h"
#include "framework/notices/Notifier.h"
#include "framework/notices/ToastLabel.h"
#include "sdk/dodazid/IVMSDataUSR.h"
#include "sdk/varevover/VaREvover.h"
#include "sdk/varevover/ZyCSiteFile.h"
#include "sdk/varevover/ZyCTestHook.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>

using DialogTestSupport::dropNotices;
using DialogTestSupport::noticeShows;
using DialogTestSupport::whenVisible;

namespace {

MainWindowFixtures::TestApplication* testApp()
{
    return MainWindowFixtures::TestApplication::instance();
}

// Host and port are the same as in the site file writeSite() makes.
const char kUrl[] = "http://127.0.0.1:9000/longpolling";
// Meets the strength rule itself, with nine characters of four classes. That is why the row "same
// as old" gets past the rule and reaches the comparison with the old password.
const char kOld[] = "Old-pass1";

// Looks the key up in the language loaded by initTestCase(), so expected texts follow the
// translation file instead of being written out here.
QString text(const char* key)
{
    return QCoreApplication::translate("QObject", key);
}

QLineEdit* field(QWidget* dialog, const char* name)
{
    return dialog->findChild<QLineEdit*>(QLatin1String(name));
}

// Sets the old password even when its row is hidden. setText() cuts at the field's maxLength, 32
// characters for the two new-password fields.
void fill(QWidget* dialog, const QString& old, const QString& password, const QString& confirm)
{
    field(dialog, "lineEditOldPassword")->setText(old);
    field(dialog, "lineEditPassword")->setText(password);
    field(dialog, "lineEditConfirmPassword")->setText(confirm);
}

void pressConfirm(QWidget* dialog)
{
    dialog->findChild<QPushButton*>(QStringLiteral("btnConfirm"))->click();
}

// Toasts are children of the dialog, and hidden ones are left out, so the list holds just what the
// user sees at this moment.
QList<DURID::ToastLabel*> toasts(QWidget* dialog)
{
    QList<DURID::ToastLabel*> shown;
    for (DURID::ToastLabel* toast : dialog->findChildren<DURID::ToastLabel*>()) {
        if (toast->isVisible())
            shown.append(toast);
    }
    return shown;
}

// Counts calls the client library was given, refused ones included. init() turns recording on
// after the login, so the count starts with what the test itself does.
int modifyCalls()
{
    return ZyCTestHook::Calls().filter(QStringLiteral("ZyCModifyUser")).size();
}

} // namespace

// init() gives each test a fresh site, session and user record, because an accepted change alters
// all three and would otherwise reach the next test.
class tst_ModifyPassword : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void form();
    void strength_data();
    void strength();
    void checkOrder_data();
    void checkOrder();
    void serverAnswer_data();
    void serverAnswer();
    void changeOnTheSite();
    void noLoggedInUser();
    void oldPasswordRowComesBack();
    void picture();

private:
    void writeSite();
    QString m_site;
    void* m_server = nullptr;
    IVMSDataUSR* m_user = nullptr;
};

void tst_ModifyPassword::initTestCase()
{
    QVERIFY(VADEvuzore::initLanguage(QStringLiteral("English")));
    m_site = QDir(BrennixTest::workingFolder()).filePath(QStringLiteral("site.json"));
}

// Writes the site anew with kOld as the operator's password, undoing a change that an earlier test
// made.
void tst_ModifyPassword::writeSite()
{
    QJsonObject user{{"id", 2},
                     {"name", "operator"},
                     {"accountType", 3},
                     {"authority", QJsonArray{1, 4}},
                     // Few rounds: the tests hash often.
                     {"passwordHash", ZyCSiteFile::HashPassword(kOld, 1000)}};
    QJsonObject site{{"server", QJsonObject{{"host", "127.0.0.1"}, {"port", 9000}}}, {"users", QJsonArray{user}}};
    QVERIFY(BrennixTest::writeFile(m_site, QJsonDocument(site).toJson()));
    QCOMPARE(ZyCSetSiteFile(QFile::encodeName(m_site).constData()), 0);
}

void tst_ModifyPassword::init()
{
    // The order matters: a result forced by an earlier test must be gone and the site file in
    // place before the login, and the record can only be filled from a live session.
    ZyCTestHook::Reset();
    writeSite();
    QCOMPARE(ZyCCreateServer(&m_server, kUrl, "operator", kOld, 0), 0);
    m_user = IVMSDataUSR::CreateObject();
    QCOMPARE(ZyCGetLoginUser(m_server, m_user), 0);
    // The record carries the password as plain text. The tests read it back to see whether a
    // change reached the logged-in user.
    QCOMPARE(QByteArray(m_user->GetPwd().GetText()), QByteArray(kOld));
    testApp()->user = m_user;
    testApp()->server = m_server;
    ZyCTestHook::SetRecording(true);
}

void tst_ModifyPassword::cleanup()
{
    // Dialogs and notices that a failed test left open go first, while the user and session they
    // may use still exist. The application's pointers are then cleared before what they point to
    // is destroyed or released.
    DURID::FrameLessDialog::RejectAllDialog();
    dropNotices();
    testApp()->user = nullptr;
    testApp()->server = nullptr;
    ZyCDestroyServer(m_server);
    m_server = nullptr;
    m_user->Release();
    m_user = nullptr;
    ZyCTestHook::Reset();
}

void tst_ModifyPassword::form()
{
    ModifyPassword dialog;
    QCOMPARE(dialog.GetTitle(), text("K0006_ModifyPassword"));
    QCOMPARE(dialog.size(), QSize(556, 315));
    QCOMPARE(field(&dialog, "lineEditPassword")->maxLength(), 32);
    QCOMPARE(field(&dialog, "lineEditConfirmPassword")->maxLength(), 32);
    for (const char* name : {"lineEditOldPassword", "lineEditPassword", "lineEditConfirmPassword"})
        QCOMPARE(field(&dialog, name)->echoMode(), QLineEdit::Password);
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("labelOldPassword"))->text(), QStringLiteral("Old password"));

    // The user's name is shown as it is, never as markup.
    const QByteArray name = QStringLiteral("<i>Zoë</i>").toUtf8();
    IVMSDataUSR* user = IVMSDataUSR::CreateObject();
    user->SetName(name.constData());
    // Taken with the new record already alive. After the test drops its own reference the count
    // must be the same, as the dialog still holds the record; after TearDown() it must be one
    // lower.
    const int references = IVMSDataUSR::GetLiveCount();
    field(&dialog, "lineEditPassword")->setText(QStringLiteral("left over"));
    dialog.Init(user);
    auto* shown = dialog.findChild<QLabel*>(QStringLiteral("labelUsernameValue"));
    QCOMPARE(shown->text(), QString::fromUtf8(name));
    QCOMPARE(shown->textFormat(), Qt::PlainText);
    QCOMPARE(field(&dialog, "lineEditPassword")->text(), QString());
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("labelSafety"))->text(), QString());
    // Kept until TearDown, which gives its reference back.
    user->Release();
    QCOMPARE(IVMSDataUSR::GetLiveCount(), references);
    dialog.TearDown();
    QCOMPARE(IVMSDataUSR::GetLiveCount(), references - 1);
}

// Between the length limits the number of character classes decides: two are weak, three middle,
// four strong. A single class, or a length of 7 or 33, leaves the label empty and grey. Colours
// are written as 0xAARRGGBB.
void tst_ModifyPassword::strength_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("key");
    QTest::addColumn<uint>("colour");
    QTest::newRow("eight lower-case letters") << "abcdefgh" << "" << 0xFFAAAAAAu;
    QTest::newRow("lower case and digits") << "abcdefgh1" << "K0036_Weak" << 0xFFFF0000u;
    QTest::newRow("and upper case") << "abcdefgH1" << "K0037_Middle" << 0xFF909008u;
    QTest::newRow("and punctuation") << "abcdefgH1!" << "K0035_Strong" << 0xFF088008u;
    QTest::newRow("seven characters, four classes") << "aB1!xyz" << "" << 0xFFAAAAAAu;
    QTest::newRow("33 characters") << QString(QStringLiteral("aB1!").repeated(8) + QLatin1Char('x')) << ""
                                   << 0xFFAAAAAAu;
}

void tst_ModifyPassword::strength()
{
    QFETCH(QString, password);
    QFETCH(QString, key);
    QFETCH(uint, colour);
    ModifyPassword dialog;
    auto* edit = field(&dialog, "lineEditPassword");
    // The form's own limit of 32 would cut the 33-character row down to a valid strong password
    // before it is rated.
    edit->setMaxLength(64);
    // A first short text makes the label follow a change from one entry to another, not just the
    // first entry in an empty field.
    edit->setText(QStringLiteral("x"));
    edit->setText(password);
    auto* label = dialog.findChild<QLabel*>(QStringLiteral("labelSafety"));
    QCOMPARE(label->text(), key.isEmpty() ? QString() : text(key.toLatin1().constData()));
    // The rating keeps its colour when the window is inactive or the label disabled, so all three
    // groups must be set.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        QCOMPARE(label->palette().color(group, QPalette::WindowText).rgba(), QRgb(colour));
}

// The first rows break later rules as well: with the old password empty, the new one is too short
// and the confirmation is missing, yet only the first complaint may show. Further down each row
// passes the checks before its own.
void tst_ModifyPassword::checkOrder_data()
{
    QTest::addColumn<bool>("oldRow");
    QTest::addColumn<QString>("old");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("anchor");
    QTest::addColumn<int>("orientation");
    QTest::newRow("old empty") << true << "" << "abc" << "" << "K0059_OldPasswordIsEmpty" << "lineEditOldPassword" << 0;
    // Differs from the real password only in the case of its first letter, so the comparison must
    // be case-sensitive.
    QTest::newRow("old wrong") << true << "old-pass1" << "abc" << "" << "K0060_OldPasswordIsWrong"
                               << "lineEditOldPassword" << 0;
    QTest::newRow("one class") << true << kOld << "abcdefgh" << "abcdefgh" << "K0053_PasswordRuleDesc"
                               << "lineEditPassword" << 0;
    QTest::newRow("too short") << true << kOld << "aB1!" << "aB1!" << "K0053_PasswordRuleDesc" << "lineEditPassword"
                               << 0;
    // A weak pair is good enough for the rule: nine characters of two classes pass, and the
    // mismatch is what stops it.
    QTest::newRow("not matched, weak") << true << kOld << "abcdefgh1" << "abcdefgh2" << "K0056_PasswordIsNotMatched"
                                       << "lineEditConfirmPassword" << 0;
    QTest::newRow("same as old") << true << kOld << kOld << kOld << "K6933_PwdSame" << "lineEditConfirmPassword" << 0;
    QTest::newRow("old row off: not checked") << false << "" << "abcdefgh" << "abcdefgh" << "K0053_PasswordRuleDesc"
                                              << "lineEditPassword" << 0;
}

void tst_ModifyPassword::checkOrder()
{
    QFETCH(bool, oldRow);
    QFETCH(QString, old);
    QFETCH(QString, password);
    QFETCH(QString, confirm);
    QFETCH(QString, key);
    QFETCH(QString, anchor);
    QFETCH(int, orientation);
    ModifyPassword dialog;
    dialog.SetDefaultButton(3);
    dialog.showOldPassword(oldRow);
    dialog.Init(m_user);
    // Counted after Init(), so any later rise comes from the attempts themselves.
    const int records = IVMSDataUSR::GetLiveCount();

    // Results are collected in the callback and checked once exec() has returned. A failing check
    // inside would leave the callback before OnCancel() and the dialog would go on running.
    QStringList shown;
    QPoint toastAt;
    QPoint expectedAt;
    bool coversItsField = false;
    bool stillOpen = false;
    bool oldVisible = true;
    whenVisible<ModifyPassword>([&](ModifyPassword* running) {
        oldVisible = field(running, "lineEditOldPassword")->isVisible();
        fill(running, old, password, confirm);
        // Twice: one toast per attempt, the entries stay.
        pressConfirm(running);
        pressConfirm(running);
        stillOpen = running->isVisible() && field(running, "lineEditPassword")->text() == password;
        // The first toast is still up when the second appears, so two presses give two entries.
        for (DURID::ToastLabel* toast : toasts(running))
            shown.append(toast->text());
        if (!shown.isEmpty()) {
            QLineEdit* at = field(running, anchor.toLatin1().constData());
            DURID::ToastLabel* toast = toasts(running).first();
            const QPoint origin = at->mapToGlobal(QPoint(0, 0));
            toastAt = toast->pos();
            coversItsField = toast->geometry().intersects(QRect(origin, at->size()));
            // Toast positions are in screen coordinates. Above the field, one pixel stays free:
            // with the field's top at 200 and a toast 20 high, the toast starts at 179 and its
            // last row is 198.
            expectedAt = orientation == 4
                ? QPoint(origin.x() + 1, origin.y() + (at->height() - toast->height()) / 2)
                : QPoint(origin.x(), origin.y() - toast->height() - 1);
        }
        running->OnCancel();
    });
    QCOMPARE(dialog.exec(1), 0);
    QCOMPARE(oldVisible, oldRow);
    QVERIFY(stillOpen);
    QCOMPARE(shown, QStringList({text(key.toLatin1().constData()), text(key.toLatin1().constData())}));
    QCOMPARE(toastAt, expectedAt);
    QVERIFY(!coversItsField);
    // The refusals come from the dialog alone: no call went out, no record was left over and the
    // user's password is as before.
    QCOMPARE(modifyCalls(), 0);
    QCOMPARE(IVMSDataUSR::GetLiveCount(), records);
    QCOMPARE(QByteArray(m_user->GetPwd().GetText()), QByteArray(kOld));
    dialog.TearDown();
}

// Only code 0 counts as success. The three errors end the same way, with result 0 and one common
// notice.
void tst_ModifyPassword::serverAnswer_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("notice");
    QTest::newRow("accepted") << 0 << 1 << "K6403_OperationSuccess";
    QTest::newRow("denied") << int(ZYC_ERR_DENIED) << 0 << "K6404_OperationFail";
    QTest::newRow("site unwritable") << int(ZYC_ERR_SITE) << 0 << "K6404_OperationFail";
    QTest::newRow("session gone") << int(ZYC_ERR_HANDLE) << 0 << "K6404_OperationFail";
}

void tst_ModifyPassword::serverAnswer()
{
    QFETCH(int, code);
    QFETCH(int, result);
    QFETCH(QString, notice);
    // Must follow the Reset() in init(), which would drop the forced result.
    ZyCTestHook::SetResult(QStringLiteral("ZyCModifyUser"), code);
    ModifyPassword dialog;
    dialog.SetDefaultButton(3);
    dialog.Init(m_user);
    const int records = IVMSDataUSR::GetLiveCount();
    whenVisible<ModifyPassword>([](ModifyPassword* running) {
        // Passes every local check, so the outcome depends on the server's answer alone.
        fill(running, kOld, QStringLiteral("New-pass2!"), QStringLiteral("New-pass2!"));
        // Return in the last field has to do the same as the confirm button.
        QTest::keyClick(field(running, "lineEditConfirmPassword"), Qt::Key_Return);
    });
    // Nothing cancels the dialog here: a refusal by the server closes it too, unlike a failed
    // local check, which keeps it open.
    QCOMPARE(dialog.exec(1), result);
    QCOMPARE(modifyCalls(), 1);
    // The copy sent was released; only the kept user remains.
    QCOMPARE(IVMSDataUSR::GetLiveCount(), records);
    QTRY_VERIFY(noticeShows(text(notice.toLatin1().constData())));
    // The logged-in record takes the new password only once the server has accepted it.
    QCOMPARE(QByteArray(m_user->GetPwd().GetText()), QByteArray(result ? "New-pass2!" : kOld));
    dialog.TearDown();
}

void tst_ModifyPassword::changeOnTheSite()
{
    ModifyPassword dialog;
    dialog.SetDefaultButton(3);
    // The ë takes two bytes in UTF-8, so the ten characters are eleven bytes. A wrong conversion
    // on the way to the record or the site would show in the comparison or the login below.
    const QString first = QStringLiteral("Nëw-pass2!");
    dialog.Init(m_user);
    whenVisible<ModifyPassword>([&first](ModifyPassword* running) {
        fill(running, kOld, first, first);
        pressConfirm(running);
    });
    QCOMPARE(dialog.exec(1), 1);
    dialog.TearDown();
    QCOMPARE(QString::fromUtf8(m_user->GetPwd().GetText()), first);

    // The site took it: the old password no longer logs in, the new one does.
    ZyCDestroyServer(m_server);
    // cleanup() destroys whatever m_server holds, so the pointer to the closed session must not
    // stay in it.
    m_server = nullptr;
    void* session = nullptr;
    QCOMPARE(ZyCCreateServer(&session, kUrl, "operator", kOld, 0), int(ZYC_ERR_PASSWORD));
    QCOMPARE(ZyCCreateServer(&m_server, kUrl, "operator", first.toUtf8().constData(), 0), 0);
    // The second change runs in the new session, as the one the application pointed to was closed
    // above.
    testApp()->server = m_server;

    // The lock now opens with the new password.
    CLogout check;
    whenVisible<CLogout>([&first](CLogout* running) {
        auto* edit = running->findChild<QLineEdit*>(QStringLiteral("m_editPassword"));
        edit->setText(first);
        QTest::keyClick(edit, Qt::Key_Return);
    });
    QCOMPARE(check.exec(2), 1);

    // And the next change takes it as the old password.
    const QString second = QStringLiteral("Third-pass3");
    // The same dialog serves again: TearDown() gave the user back and Init() starts it afresh.
    dialog.Init(m_user);
    whenVisible<ModifyPassword>([&first, &second](ModifyPassword* running) {
        fill(running, first, second, second);
        pressConfirm(running);
    });
    QCOMPARE(dialog.exec(1), 1);
    dialog.TearDown();
    QCOMPARE(modifyCalls(), 2);
    ZyCDestroyServer(m_server);
    m_server = nullptr;
    // Logging in with the second password proves that change as well, and leaves a live session
    // for cleanup() to destroy.
    QCOMPARE(ZyCCreateServer(&m_server, kUrl, "operator", second.toUtf8().constData(), 0), 0);
}

void tst_ModifyPassword::noLoggedInUser()
{
    // Only the application loses the user. The test still owns the record through m_user, and
    // cleanup() releases it.
    testApp()->user = nullptr;
    ModifyPassword dialog;
    dialog.SetDefaultButton(3);
    dialog.Init(nullptr);
    const int records = IVMSDataUSR::GetLiveCount();
    whenVisible<ModifyPassword>([](ModifyPassword* running) {
        fill(running, kOld, QStringLiteral("New-pass2!"), QStringLiteral("New-pass2!"));
        pressConfirm(running);
    });
    // With no record to change, the attempt ends the dialog with 0 and the failure notice, and
    // nothing is sent.
    QCOMPARE(dialog.exec(1), 0);
    QCOMPARE(modifyCalls(), 0);
    QCOMPARE(IVMSDataUSR::GetLiveCount(), records);
    QTRY_VERIFY(noticeShows(text("K6404_OperationFail")));
}

void tst_ModifyPassword::oldPasswordRowComesBack()
{
    ModifyPassword dialog;
    dialog.showOldPassword(false);
    dialog.Init(m_user);
    // The dialog is never shown here, so isVisible() would be false for every field. isVisibleTo()
    // tells whether the row would appear along with the dialog.
    QVERIFY(!field(&dialog, "lineEditOldPassword")->isVisibleTo(&dialog));
    QVERIFY(!dialog.findChild<QLabel*>(QStringLiteral("labelOldPassword"))->isVisibleTo(&dialog));
    dialog.TearDown();
    // The switch works in both directions on one dialog: the row hidden for the last use must come
    // back for this one.
    dialog.showOldPassword(true);
    dialog.Init(m_user);
    QVERIFY(field(&dialog, "lineEditOldPassword")->isVisibleTo(&dialog));
    QVERIFY(dialog.findChild<QLabel*>(QStringLiteral("labelOldPassword"))->isVisibleTo(&dialog));
    dialog.TearDown();
}

void tst_ModifyPassword::picture()
{
    VADEvuzore::setAppStyle(QStringLiteral("default"), QColor());
    ModifyPassword dialog;
    dialog.SetDefaultButton(3);
    dialog.Init(m_user);
    bool dark = false;
    bool labelled = false;
    bool hinted = false;
    whenVisible<ModifyPassword>([&](ModifyPassword* running) {
        // A middling password with a different confirmation puts both the coloured rating and the
        // mismatch toast on show.
        fill(running, kOld, QStringLiteral("abcdefgH1"), QStringLiteral("abcdefgH2"));
        pressConfirm(running);
        BrennixTest::grabToPng(running, QStringLiteral("modifypassword"));
        const QImage picture = running->grab().toImage();
        dark = BrennixTest::isDark(BrennixTest::groundColour(picture, picture.rect()));
        labelled = BrennixTest::drawsIn(picture, BrennixTest::areaOf(running, running->findChild<QLabel*>(QStringLiteral("labelOldPassword"))));
        // The mismatch is told beside the confirmation field.
        const QList<DURID::ToastLabel*> shown = toasts(running);
        // The toast is a window of its own and so isn't part of the dialog's picture; it has to be
        // grabbed separately.
        hinted = !shown.isEmpty() && BrennixTest::drawsIn(shown.first()->grab().toImage(), shown.first()->rect());
        running->OnCancel();
    });
    QCOMPARE(dialog.exec(1), 0);
    QVERIFY(dark);
    QVERIFY(labelled);
    QVERIFY(hinted);
    dialog.TearDown();
    // The style sheet belongs to the whole application and would otherwise carry over into
    // whatever runs next.
    qApp->setStyleSheet(QString());
}

BRENNIX_TEST_MAIN_WITH(MainWindowFixtures::TestApplication, tst_ModifyPassword)
#include "tst_modifypassword.moc"
