// The English catalogue: every key the library looks up reads as English
// words once "Languages/English.qm" (built by lrelease) is installed, and
// texts the library fills in keep their placeholders.
#include "support/BrennixTest.h"

#include "foundation/VADEvuzore.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTranslator>

class tst_Catalogue : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void key_data();
    void key();
    void placeholders_data();
    void placeholders();

private:
    // installTranslator does not take ownership, so the translator is a member and outlives every
    // lookup made by the tests.
    QTranslator m_translator;
};

void tst_Catalogue::initTestCase()
{
    const QString file = VADEvuzore::GetModuleFileInformations() + QStringLiteral("/Languages/English.qm");
    // QTest runs no test function when initTestCase fails, so a missing catalogue shows up once,
    // with its path, rather than as a failure for every key.
    QVERIFY2(m_translator.load(file), qPrintable(file));
    QVERIFY(QCoreApplication::installTranslator(&m_translator));
}

void tst_Catalogue::key_data()
{
    QTest::addColumn<QString>("key");
    // The whole string is the lookup key, not just its number: K4715 and K4716 each occur twice
    // with different endings. Spelling, dots and brackets have to match the catalogue exactly, as
    // in "K4701_PTZ.StayTime(s)".
    const char* const keys[] = {
        "K0000_Exit_FullScreen", "K0001_Username", "K0002_OldPassword", "K0003_ConfirmPassword",
        "K0005_Password", "K0006_ModifyPassword", "K0009_Save", "K0010_Cancel", "K0011_AccountType",
        "K0017_Administrator", "K0018_Operator", "K0035_Strong", "K0036_Weak", "K0037_Middle",
        "K0038_SuperAccount", "K0049_EncodeChannel", "K0050_AlarmIn", "K0053_PasswordRuleDesc",
        "K0056_PasswordIsNotMatched", "K0059_OldPasswordIsEmpty", "K0060_OldPasswordIsWrong",
        "K0061_LoginTime", "K0062_SwitchUser", "K0063_CancelAutomaticLogin", "K0069_strDownLoad",
        "K0070_Close", "K0071_strMaximize", "K0072_Str_MinWindow", "K0074_ErrorCode", "K0082_CtrlPanel",
        "K0083_LoginSave", "K0084_AutoLogin", "K0116_DeviceDisabled", "K0212_Ver", "K0214_Warn",
        "K0215_About", "K0217_VLost", "K0219_VerTime", "K0419_Upgrade", "K0420_Confirm", "K0421_Cancel",
        "K0432_Login", "K0433_Device", "K0435_MainStream", "K0436_SubStream", "K0460_LoginFail",
        "K0461_PasswordErr", "K0478_Channel", "K0511_Logout", "K0512_UnlockApp", "K0513_AppLocked",
        "K0623_Name", "K0640_CopyTo", "K0642_ThirdStream", "K0801_Grid_Merge", "K0802_Grid_Cancel_Merge",
        "K0827_PanelRestore", "K0866_PreBtnDelete", "K0867_PreBtnCall", "K0868_PreBtnScreen",
        "K1005_DevOffline", "K1008_NoStream", "K2356_Fail", "K3564_Unknown", "K3748_Sunday", "K3749_Monday",
        "K3750_Tuesday", "K3751_Wednesday", "K3752_Thursday", "K3753_Friday", "K3754_Saturday",
        "K3758_DrawAll", "K4602_LbTitle", "K4603_LbInfo", "K4604_LbWarning", "K4605_BtnConfirm",
        "K4606_BtnCancel", "K4701_PTZ.StayTime(s)", "K4702_StreamType", "K4704_PageLogin", "K4705_Message",
        "K4706_ErrPassword", "K4707_ErrException", "K4708_NoUser", "K4709_LockUser", "K4710_StopUser",
        "K4711_Fail", "K4712_Success", "K4713_Cancel", "K4714_OK", "K4715_ExportComplete",
        "K4716_ImportSuccess", "K4715_ExportIncomplete", "K4716_ImportIncomplete", "K4718_PageLogout", "K4719_StayTimeInfo", "K4720_ChannelStreamInfo",
        "K4721_StrUpCancel", "K4722_UpgradeProgress", "K4723_UpFail", "K4724_UpNetError", "K4725_UpTitle",
        "K4726_NowVar", "K4727_Ver", "K4728_UpInfo", "K4729_BtnUp", "K4730_Close", "K4755_ErrNoPri",
        "K4762_Lock", "K4786_ServerIP", "K4789_XServer", "K5024_Note", "K5026_Submit",
        "K6403_OperationSuccess", "K6404_OperationFail", "K6858_AlreadyLogged", "K6933_PwdSame",
        "K9001_RecallPage", "K9002_Account", "K9003_Settings", "K9004_Cloud",
    };
    // The key doubles as the row name, so a failure names the text at fault and a single key can
    // be run from the command line.
    for (const char* key : keys)
        QTest::newRow(key) << QString::fromLatin1(key);
}

void tst_Catalogue::key()
{
    QFETCH(QString, key);
    // A translation is found only under its context, here "QObject". The temporary byte array
    // lives until the end of the statement, which is long enough because translate returns a
    // QString of its own.
    const QString text = QCoreApplication::translate("QObject", key.toLatin1().constData());
    // translate hands back the source text when it finds no entry, so a result equal to the key
    // means that the key is missing.
    QVERIFY2(text != key, qPrintable(key));
    // An entry that holds only blanks differs from its key and would pass the check above.
    QVERIFY(!text.trimmed().isEmpty());
    // Catches a different key used as the translation: "K0010_Cancel" as the text of K0009_Save is
    // not equal to its own key, but still matches this pattern.
    QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("K[0-9]{4}_"))), qPrintable(text));
    // Stricter than the pattern: a leftover identifier without the numbered prefix, such as
    // "Login_Time", is refused too.
    QVERIFY2(!text.contains(QLatin1Char('_')), qPrintable(text));
}

void tst_Catalogue::placeholders_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("argument");
    // The arguments must be strings that the texts do not contain by themselves, or the check
    // would pass without a placeholder.
    QTest::newRow("login error code") << "K4707_ErrException" << "-57";
    QTest::newRow("user already logged in") << "K6858_AlreadyLogged" << "operator1";
}

void tst_Catalogue::placeholders()
{
    QFETCH(QString, key);
    QFETCH(QString, argument);
    const QString text = QCoreApplication::translate("QObject", key.toLatin1().constData());
    // QString::arg returns the text unchanged, apart from a warning, when there is no place marker
    // such as %1. The argument is then absent and the check fails.
    QVERIFY(text.arg(argument).contains(argument));
}

BRENNIX_TEST_MAIN_QAPP(tst_Catalogue)

#include "tst_catalogue.moc"
