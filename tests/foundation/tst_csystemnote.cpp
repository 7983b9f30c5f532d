// The persisted client notes: defaults, the device-health floor, TV
// calibration per window and the reset of per-window notes.
#include "support/BrennixTest.h"

#include "foundation/CSystemNote.h"
#include "foundation/IniSettings.h"

#include <QDir>
#include <type_traits>

// Drives the single CSystemNote object and compares its answers with what ends up in
// SystemNote.ini in the current folder. The file is read back through separate IniSettings
// objects, so a value held only in the note's memory does not pass for a stored one. Tests that
// need existing content write the file before they first ask for the instance. Calling
// uninstance() and then instance() plays the part of a program restart.
static_assert(!std::is_copy_constructible<CSystemNote>::value, "copies would share the settings object");
static_assert(!std::is_copy_assignable<CSystemNote>::value, "copies would share the settings object");

namespace {


QString noteFile()
{
    return QDir::currentPath() + QStringLiteral("/SystemNote.ini");
}

QString stored(const QString& key)
{
    // A fresh object for each lookup, so the answer comes from the file and not from values read
    // earlier.
    IniSettings file(noteFile());
    return file.text(key);
}

} // namespace

class tst_CSystemNote : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void instanceUntilUninstance();
    void emptyStoreDefaults();
    void deviceHealthTime_data();
    void deviceHealthTime();
    void setDeviceHealthTime();
    void valuesSurviveRestart();
    void lastStateWrittenWhenNoteGoes();
    void setTVCalibrate_data();
    void setTVCalibrate();
    void getTVCalibrate_data();
    void getTVCalibrate();
    void resetWindowInfo();
    void fixedAnswers();
};

void tst_CSystemNote::init()
{
    // Starts each test and each data row without a file. The previous note is already gone by
    // then, because cleanup() ran first; a note destroyed later could write its file anew.
    QFile::remove(noteFile());
}

void tst_CSystemNote::cleanup()
{
    // Runs after a failed test as well, so no note with old values reaches the next one.
    CSystemNote::uninstance();
}

void tst_CSystemNote::instanceUntilUninstance()
{
    CSystemNote* note = CSystemNote::instance();
    QVERIFY(note);
    QCOMPARE(CSystemNote::instance(), note);
    CSystemNote::uninstance();
    // The static pointer must be cleared along with the object, or the next instance() would
    // return a dangling pointer.
    QCOMPARE(CSystemNote::s_instance, static_cast<CSystemNote*>(nullptr));
    CSystemNote::uninstance(); // nothing left: harmless
    QVERIFY(CSystemNote::instance());
}

void tst_CSystemNote::emptyStoreDefaults()
{
    CSystemNote* note = CSystemNote::instance();
    QCOMPARE(note->GetAutoFullScreen(), 0);
    QCOMPARE(note->GetAutoRunEnable(), 0);
    QCOMPARE(note->GetLastState(), 0);
}

void tst_CSystemNote::deviceHealthTime_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("expected");
    // The text the file must hold after the getter has run, which may differ from what was there
    // before.
    QTest::addColumn<QString>("left");
    // Empty content means that no file is written at all.
    QTest::newRow("absent") << QByteArray() << 1 << "1";
    QTest::newRow("zero") << QByteArray("[Device_Health]\nTime=0\n") << 1 << "1";
    QTest::newRow("negative") << QByteArray("[Device_Health]\nTime=-7\n") << 1 << "1";
    QTest::newRow("not a number") << QByteArray("[Device_Health]\nTime=soon\n") << 1 << "1";
    QTest::newRow("stored") << QByteArray("[Device_Health]\nTime=45\n") << 45 << "45";
}

void tst_CSystemNote::deviceHealthTime()
{
    QFETCH(QByteArray, content);
    QFETCH(int, expected);
    QFETCH(QString, left);
    if (!content.isEmpty())
        QVERIFY(BrennixTest::writeFile(noteFile(), content));
    QCOMPARE(CSystemNote::instance()->GetDeviceHealthTime(), expected);
    // The getter repairs the store: for 0, -7, "soon" or a missing key it returns 1 and also
    // leaves 1 in the file. A valid 45 stays as it is.
    QCOMPARE(stored(QStringLiteral("Device_Health/Time")), left);
}

void tst_CSystemNote::setDeviceHealthTime()
{
    CSystemNote* note = CSystemNote::instance();
    QCOMPARE(note->SetDeviceHealthTime(30), 1);
    QCOMPARE(note->GetDeviceHealthTime(), 30);
    // A negative time is refused with 0, and both the note and the file keep 30.
    QCOMPARE(note->SetDeviceHealthTime(-5), 0);
    QCOMPARE(note->GetDeviceHealthTime(), 30);
    QCOMPARE(stored(QStringLiteral("Device_Health/Time")), QStringLiteral("30"));
}

void tst_CSystemNote::valuesSurviveRestart()
{
    CSystemNote* note = CSystemNote::instance();
    QCOMPARE(note->SetAutoFullScreen(1), 1);
    QCOMPARE(note->SetAutoRunEnable(1), 1);
    // Synced at once: visible in the file while the note still lives.
    QCOMPARE(stored(QStringLiteral("autoFullScreen/Check")), QStringLiteral("1"));
    QCOMPARE(stored(QStringLiteral("Monitor_note/AutoRun")), QStringLiteral("1"));
    CSystemNote::uninstance();
    note = CSystemNote::instance();
    QCOMPARE(note->GetAutoFullScreen(), 1);
    QCOMPARE(note->GetAutoRunEnable(), 1);
}

void tst_CSystemNote::lastStateWrittenWhenNoteGoes()
{
    CSystemNote::instance()->SetLastState(4);
    QCOMPARE(CSystemNote::instance()->GetLastState(), 4);
    CSystemNote::uninstance();
    // The file is looked at only after uninstance(), so this test requires the value to be written
    // by then and says nothing about an earlier write.
    QCOMPARE(stored(QStringLiteral("BackUp/LastState")), QStringLiteral("4"));
    QCOMPARE(CSystemNote::instance()->GetLastState(), 4);
}

void tst_CSystemNote::setTVCalibrate_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("d");
    QTest::addColumn<int>("result");
    // Windows 0 to 255 and values 0 to 200 are accepted, and the rows sit on both sides of these
    // limits. Only the first and last value vary; the middle two are fixed at 20 and 30.
    QTest::newRow("window 3") << 3 << 10 << 40 << 1;
    QTest::newRow("window 255, limits") << 255 << 0 << 200 << 1;
    QTest::newRow("window 256") << 256 << 10 << 40 << 0;
    QTest::newRow("window -1") << -1 << 10 << 40 << 0;
    QTest::newRow("value 201") << 0 << 201 << 0 << 0;
    QTest::newRow("negative value") << 0 << 0 << -1 << 0;
}

void tst_CSystemNote::setTVCalibrate()
{
    QFETCH(int, window);
    QFETCH(int, a);
    QFETCH(int, d);
    QFETCH(int, result);
    QCOMPARE(CSystemNote::instance()->SetTVCalibrate(window, a, 20, 30, d), result);
    // The index is padded to at least two digits: 3 gives WndIndex_03 and 255 gives WndIndex_255.
    const QString key = QString::asprintf("TV_Calibrate/WndIndex_%02d", window);
    if (result)
        QCOMPARE(stored(key), QStringLiteral("%1,20,30,%2").arg(a).arg(d));
    else
        QVERIFY(!QFile::exists(noteFile()) || IniSettings(noteFile()).childKeys(QStringLiteral("TV_Calibrate")).isEmpty());
}

void tst_CSystemNote::getTVCalibrate_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QList<int>>("expected");
    QTest::addColumn<int>("result");
    QTest::newRow("absent") << QByteArray() << QList<int>{0, 0, 0, 0} << 1;
    QTest::newRow("written form") << QByteArray("\"10,20,30,40\"") << QList<int>{10, 20, 30, 40} << 1;
    QTest::newRow("spaces") << QByteArray("\" 10 ,  20,30 , 40 \"") << QList<int>{10, 20, 30, 40} << 1;
    // Missing numbers repeat the last one present: "7" becomes 7,7,7,7, and "7,9" in the next row
    // becomes 7,9,9,9.
    QTest::newRow("one number stands for all") << QByteArray("7") << QList<int>{7, 7, 7, 7} << 1;
    QTest::newRow("two numbers") << QByteArray("\"7,9\"") << QList<int>{7, 9, 9, 9} << 1;
    // A value outside the range only turns the result to 0; the numbers are still handed out as
    // stored, 300 included.
    QTest::newRow("out of range") << QByteArray("\"10,20,300,40\"") << QList<int>{10, 20, 300, 40} << 0;
    QTest::newRow("negative") << QByteArray("\"-1,20,30,40\"") << QList<int>{-1, 20, 30, 40} << 0;
    // Text that is no number reads as 0, which is within the range, so the result is 1.
    QTest::newRow("not numbers") << QByteArray("\"a,b,c,d\"") << QList<int>{0, 0, 0, 0} << 1;
    QTest::newRow("six values") << QByteArray("\"10,20,30,40,50,60\"") << QList<int>{10, 20, 30, 40} << 0;
    // A fifth value makes the result 0 even when it is itself in range; the first four are handed
    // out all the same.
    QTest::newRow("five values") << QByteArray("\"10,20,30,40,0\"") << QList<int>{10, 20, 30, 40} << 0;
    // Commas outside quotes must not cut the value short: it reads the same as the quoted form.
    QTest::newRow("list written unquoted") << QByteArray("10, 20, 30, 40") << QList<int>{10, 20, 30, 40} << 1;
}

void tst_CSystemNote::getTVCalibrate()
{
    QFETCH(QByteArray, value);
    QFETCH(QList<int>, expected);
    QFETCH(int, result);
    if (!value.isEmpty())
        QVERIFY(BrennixTest::writeFile(noteFile(), "[TV_Calibrate]\nWndIndex_05=" + value + "\n"));
    // No data row expects -9, so an output the getter failed to set would show up.
    int a = -9, b = -9, c = -9, d = -9;
    QCOMPARE(CSystemNote::instance()->GetTVCalibrate(5, a, b, c, d), result);
    QCOMPARE((QList<int>{a, b, c, d}), expected);

    // For a window beyond 255 the getter must return before it writes to its outputs.
    int untouched = 77;
    QCOMPARE(CSystemNote::instance()->GetTVCalibrate(256, untouched, untouched, untouched, untouched), 0);
    QCOMPARE(untouched, 77);
}

void tst_CSystemNote::resetWindowInfo()
{
    // Mixes keys to be removed with near misses. Wnd2_256_0 stays because its window is above 255,
    // and WndMain_0_4 stays although WndMain_255_3 goes. The lower-case wnd4_17_2 is removed too,
    // so case does not matter.
    QVERIFY(BrennixTest::writeFile(noteFile(),
                                   "[Monitor_note]\nAutoRun=1\nWndMain_255_3=x\nWnd2_0_0=x\nwnd4_17_2=x\n"
                                   "Wnd3_Record_9=1\nWndMain_Sound_255=1\nWnd2_256_0=keep\nWndMain_0_4=keep\n"
                                   "[TV_Calibrate]\nWndIndex_03=\"1,2,3,4\"\n"));
    CSystemNote* note = CSystemNote::instance();
    note->ResetWindowInfo();
    CSystemNote::uninstance(); // the note syncs when it goes
    IniSettings file(noteFile());
    QStringList keys = file.childKeys(QStringLiteral("Monitor_note"));
    // Sorted so that the comparison does not depend on the order in which the keys are listed.
    keys.sort();
    QCOMPARE(keys, (QStringList{QStringLiteral("AutoRun"), QStringLiteral("Wnd2_256_0"), QStringLiteral("WndMain_0_4")}));
    // The reset leaves calibration alone, although it is also kept per window.
    QCOMPARE(file.text(QStringLiteral("TV_Calibrate/WndIndex_03")), QStringLiteral("1,2,3,4"));
}

void tst_CSystemNote::fixedAnswers()
{
    CSystemNote* note = CSystemNote::instance();
    // Filled beforehand to show that GetMonitorMode() returns true without touching the buffer.
    char buffer[4] = {'a', 'b', 'c', 0};
    QCOMPARE(note->GetMaxWndNum(3), 0);
    QCOMPARE(note->GetPreviewType(3), 0);
    QVERIFY(note->GetMonitorMode(buffer, 4, true));
    QCOMPARE(QByteArray(buffer), QByteArray("abc"));
    QVERIFY(note->GetWndChannelInfo(1, nullptr, 2, 3));
    QVERIFY(note->GetWndRecordInfo(1, 2));
    QVERIFY(!note->GetWndSoundInfo(1, 2));
    // These setters must store nothing. The missing file at the end proves it for them and for the
    // getters above, as init() had removed any earlier one.
    note->SetMaxWndNum(1, 2);
    note->SetMonitorMode("x", 1, true);
    note->SetPreviewType(1, 2);
    note->SetWndChannelInfo(1, nullptr, 2, 3);
    note->SetWndRecordInfo(1, true, 2);
    note->SetWndSoundInfo(1, true, 2);
    QVERIFY(!QFile::exists(noteFile()));
}

BRENNIX_TEST_MAIN_CORE(tst_CSystemNote)
#include "tst_csystemnote.moc"
