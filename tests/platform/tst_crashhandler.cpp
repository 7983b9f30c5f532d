// The pieces the crash handler prepares or computes without the C library:
// the file-name prefix, the local time stamp and the debugger check. The
// handler itself runs in child processes (tests/foundation/tst_crashcoredump).
#include "support/BrennixTest.h"

#include "platform/CrashHandler.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QTimeZone>

#include <climits>
#include <limits>
#include <unistd.h>

// A crash file's name is a prefix, a time stamp, perhaps a copy number, and ".dmp"; these tests
// check the parts first and then the file that openCrashFile makes from them. The prefix tests fix
// which characters are replaced and how a long name is shortened, the stamp tests compare with
// Qt's calendar and with fixed limits. The file tests plant obstacles in a temporary folder and
// check that none of them is written to. The tracer tests stand apart and work on status text and
// on this process itself.
class tst_CrashHandler : public QObject
{
    Q_OBJECT
private slots:
    void filePrefix_data();
    void filePrefix();
    void longNameIsCutToFit_data();
    void longNameIsCutToFit();
    void timeStamp_data();
    void timeStamp();
    void timeStampAtTheEnds_data();
    void timeStampAtTheEnds();
    void reportFileIsAlwaysNew_data();
    void reportFileIsAlwaysNew();
    void copyNameFitsOneFileName();
    void tracerPid_data();
    void tracerPid();
    void noDebuggerHere();
};

void tst_CrashHandler::filePrefix_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("prefix");
    QTest::newRow("plain") << "client" << QByteArray("client-0x59976F.0-");
    // Each separator becomes one underscore, so the name cannot lead out of the report folder; the
    // dots may stay, since ".." means nothing without a separator after it.
    QTest::newRow("path separators") << "../../etc/x\\y" << QByteArray(".._.._etc_x_y-0x59976F.0-");
    QTest::newRow("control and reserved") << QStringLiteral("a\nb\tc:d*e?f\"g<h>i|j") << QByteArray("a_b_c_d_e_f_g_h_i_j-0x59976F.0-");
    QTest::newRow("non-Latin kept") << QStringLiteral("\u06a9\u0644\u0627\u06cc\u0646\u062a")
                                    << (QStringLiteral("\u06a9\u0644\u0627\u06cc\u0646\u062a").toUtf8() + "-0x59976F.0-");
    // An empty name is no error: the prefix then starts with the dash before the address.
    QTest::newRow("empty") << QString() << QByteArray("-0x59976F.0-");
}

void tst_CrashHandler::filePrefix()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, prefix);
    QCOMPARE(Platform::crashFilePrefix(name, "0x59976F.0"), prefix);
}

void tst_CrashHandler::longNameIsCutToFit_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("ascii") << QString(400, QLatin1Char('a'));
    // Two bytes a character: the cut must not split one.
    QTest::newRow("two-byte characters") << QString(300, QChar(0x06a9));
    // Four bytes (a surrogate pair in UTF-16) a character.
    QTest::newRow("four-byte characters") << QString::fromUcs4(QVector<uint>(100, 0x1F600).constData(), 100);
}

void tst_CrashHandler::longNameIsCutToFit()
{
    QFETCH(QString, name);
    const QByteArray prefix = Platform::crashFilePrefix(name, "0x59976F.0");
    // The final 4 is for ".dmp". With a 15-character stamp and the 12-character tail
    // "-0x59976F.0-", 224 of the 255 bytes are left for the name: 224 ASCII letters, 112 two-byte
    // or 56 four-byte characters.
    const int fileNameLength = prefix.size() + Platform::kCrashTimeLength + 4;
    QVERIFY2(fileNameLength <= 255, qPrintable(QString::number(fileNameLength)));
    // The cut may not waste room either. Keeping characters whole costs at most 3 bytes, the case
    // of a four-byte character that lacks one byte, so 252 is the least length accepted.
    QVERIFY2(fileNameLength > 255 - 4, qPrintable(QString::number(fileNameLength)));
    QVERIFY(prefix.endsWith("-0x59976F.0-"));
    const QString decoded = QString::fromUtf8(prefix);
    QVERIFY(!decoded.contains(QChar::ReplacementCharacter));
    // 12 is the length of "-0x59976F.0-". What stands before it must be the unchanged beginning of
    // the name, so shortening takes from the end alone.
    QVERIFY(name.startsWith(decoded.chopped(12)));
}

void tst_CrashHandler::timeStamp_data()
{
    QTest::addColumn<QDateTime>("utc");
    QTest::addColumn<int>("offset");
    QTest::newRow("epoch") << QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC) << 0;
    // The offset is in seconds east of UTC: 12600 is three and a half hours, which gives
    // 20250320-123130.
    QTest::newRow("Tehran") << QDateTime(QDate(2025, 3, 20), QTime(9, 1, 30), Qt::UTC) << 12600;
    QTest::newRow("into next year") << QDateTime(QDate(2024, 12, 31), QTime(22, 59, 59), Qt::UTC) << 3600;
    // Five hours back from 02:00 on 1 March is 21:00 on 29 February, so the offset has to be
    // applied before the date is worked out.
    QTest::newRow("back over a leap day") << QDateTime(QDate(2024, 3, 1), QTime(2, 0), Qt::UTC) << -5 * 3600;
    QTest::newRow("2000-02-29") << QDateTime(QDate(2000, 2, 29), QTime(23, 59, 59), Qt::UTC) << 0;
    // 2100 is no leap year although 4 divides it, while 2000 in the row above is one; together
    // they check the century rules.
    QTest::newRow("2100-03-01") << QDateTime(QDate(2100, 3, 1), QTime(12, 0), Qt::UTC) << 0;
    // The time is -3600 seconds. Division that rounds toward zero would put it on day 0, 1 January
    // 1970, instead of the day before.
    QTest::newRow("before 1970") << QDateTime(QDate(1969, 12, 31), QTime(23, 0), Qt::UTC) << 0;
    QTest::newRow("last second of 9999") << QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59), Qt::UTC) << 0;
}

void tst_CrashHandler::timeStampAtTheEnds_data()
{
    QTest::addColumn<qint64>("unixTime");
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<QByteArray>("stamp");
    const QByteArray last("99991231-235959");
    const QByteArray first("00000101-000000");
    QTest::newRow("largest time") << std::numeric_limits<qint64>::max() << qint64(0) << last;
    // Adding 50400 to the largest 64-bit value would overflow, so the limit has to be applied
    // without forming that sum. The westward row of the smallest time is the same case at the
    // other end.
    QTest::newRow("largest time, east") << std::numeric_limits<qint64>::max() << qint64(50400) << last;
    QTest::newRow("largest time, west") << std::numeric_limits<qint64>::max() << qint64(-43200) << last;
    QTest::newRow("smallest time") << std::numeric_limits<qint64>::min() << qint64(0) << first;
    QTest::newRow("smallest time, west") << std::numeric_limits<qint64>::min() << qint64(-43200) << first;
    // The first second whose year needs five digits. It is held at the last second of 9999, which
    // keeps the stamp at its fixed length and inside the buffer.
    QTest::newRow("year 10000") << qint64(253402300800) << qint64(0) << last;
    QTest::newRow("offset at its largest") << qint64(0) << qint64(std::numeric_limits<long>::max()) << last;
    QTest::newRow("offset at its smallest") << qint64(0) << qint64(std::numeric_limits<long>::min()) << first;
}

void tst_CrashHandler::timeStampAtTheEnds()
{
    QFETCH(qint64, unixTime);
    QFETCH(qint64, offset);
    QFETCH(QByteArray, stamp);
    char out[Platform::kCrashTimeLength + 1];
    Platform::formatCrashTime(unixTime, long(offset), out);
    QCOMPARE(QByteArray(out), stamp);
}

void tst_CrashHandler::reportFileIsAlwaysNew_data()
{
    // What lies at the report's name beforehand: "link" (to another file),
    // "dangling" (a link to nothing), "file"; "-1" for the first copy's name.
    QTest::addColumn<QStringList>("planted");
    QTest::addColumn<QString>("written");
    QTest::newRow("free name") << QStringList() << "20250320-090130.dmp";
    QTest::newRow("link to another file") << QStringList{"link"} << "20250320-090130-1.dmp";
    // A check that follows links would report this name as free, and a plain create would then
    // make the file the link points to. The name has to count as taken.
    QTest::newRow("dangling link") << QStringList{"dangling"} << "20250320-090130-1.dmp";
    QTest::newRow("earlier report") << QStringList{"file"} << "20250320-090130-1.dmp";
    QTest::newRow("earlier report and a copy") << QStringList{"file", "file-1"} << "20250320-090130-2.dmp";
    QTest::newRow("link at the copy's name too") << QStringList{"file", "link-1"} << "20250320-090130-2.dmp";
}

void tst_CrashHandler::reportFileIsAlwaysNew()
{
    QFETCH(QStringList, planted);
    QFETCH(QString, written);
    QTemporaryDir folder(QDir::currentPath() + QStringLiteral("/crash-XXXXXX"));
    QVERIFY(folder.isValid());
    const QString prefix = folder.path() + QStringLiteral("/client-0x59976F.0-");
    const QString victim = folder.filePath(QStringLiteral("victim"));
    QVERIFY(BrennixTest::writeFile(victim, "precious"));
    QStringList earlier;
    for (const QString& plant : planted) {
        // The part after the dash is the copy number: "file-1" gives "1" and so a name ending in
        // "-1.dmp", while "file" gives an empty string and the report's first name.
        const QString copy = plant.section(QLatin1Char('-'), 1);
        const QString name = prefix + QStringLiteral("20250320-090130") + (copy.isEmpty() ? QString() : QLatin1Char('-') + copy)
            + QStringLiteral(".dmp");
        if (plant.startsWith(QLatin1String("link")))
            QVERIFY(QFile::link(victim, name));
        else if (plant == QLatin1String("dangling"))
            QVERIFY(QFile::link(folder.filePath(QStringLiteral("nowhere")), name));
        else
            QVERIFY(BrennixTest::writeFile(name, "earlier"));
        if (plant.startsWith(QLatin1String("file")))
            earlier.append(name);
    }
    const qint64 time = QDateTime(QDate(2025, 3, 20), QTime(9, 1, 30), Qt::UTC).toSecsSinceEpoch();
    const int fd = Platform::openCrashFile(QFile::encodeName(prefix).constData(), time, 0);
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, "report", 6), ssize_t(6));
    ::close(fd);

    QFile report(prefix + written);
    QVERIFY(report.open(QIODevice::ReadOnly));
    QCOMPARE(report.readAll(), QByteArray("report"));
    // Qt also reports the rights of the current user, which repeat the owner's here, so they are
    // masked out. What remains must be owner read and write, with nothing for group or others.
    QCOMPARE(report.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile kept(victim);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("precious"));
    // Had the dangling link been followed on creation, this file would now exist.
    QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("nowhere"))));
    for (const QString& name : earlier) {
        QFile file(name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("earlier"));
    }
}

void tst_CrashHandler::copyNameFitsOneFileName()
{
    // The longest prefix leaves no room for "-1": it is cut, on a character boundary.
    QTemporaryDir folder(QDir::currentPath() + QStringLiteral("/crash-XXXXXX"));
    QVERIFY(folder.isValid());
    const QByteArray prefix = Platform::crashFilePrefix(QString(300, QChar(0x06a9)), "0x59976F.0");
    const QByteArray path = QFile::encodeName(folder.path()) + '/' + prefix;
    // Both rounds use the same second, so the second finds the first name taken and needs "-1".
    // Added to a full 255-byte name that would make 257 bytes, more than Linux file systems
    // commonly allow.
    for (int round = 0; round < 2; ++round) {
        const int fd = Platform::openCrashFile(path.constData(), 1742461290, 0);
        QVERIFY(fd >= 0);
        ::close(fd);
    }
    const QStringList names = QDir(folder.path()).entryList(QDir::Files);
    // Two files show that the second call made its own and did not reopen the first.
    QCOMPARE(names.size(), 2);
    for (const QString& name : names) {
        QVERIFY(QFile::encodeName(name).size() <= 255);
        QVERIFY(!name.contains(QChar::ReplacementCharacter));
    }
}

void tst_CrashHandler::timeStamp()
{
    QFETCH(QDateTime, utc);
    QFETCH(int, offset);
    char out[Platform::kCrashTimeLength + 1];
    Platform::formatCrashTime(utc.toSecsSinceEpoch(), offset, out);
    // Qt's own calendar supplies the expected text, so the hand-made date arithmetic is checked
    // against an independent one.
    const QString expected = utc.toOffsetFromUtc(offset).toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QCOMPARE(QString::fromLatin1(out), expected);
}

void tst_CrashHandler::tracerPid_data()
{
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<long>("pid");
    QTest::newRow("not traced") << QByteArray("Name:\tclient\nState:\tS (sleeping)\nTracerPid:\t0\nUid:\t0\n") << 0L;
    QTest::newRow("traced") << QByteArray("Name:\tclient\nTracerPid:\t4321\nUid:\t0\n") << 4321L;
    QTest::newRow("first line") << QByteArray("TracerPid: 77") << 77L;
    // The label counts at the start of a line alone. A process can choose its own name, and a
    // plain search would find the 9 here before the real 0.
    QTest::newRow("in a name only") << QByteArray("Name:\tTracerPid:\t9\nTracerPid:\t0\n") << 0L;
    QTest::newRow("absent") << QByteArray("Name:\tclient\nPid:\t12\n") << 0L;
    QTest::newRow("empty") << QByteArray() << 0L;
    // A number too large for long stops at LONG_MAX; wrapping round could give 0 or a negative
    // value and hide the tracer. The next row is the largest value that still fits.
    QTest::newRow("twenty nines") << QByteArray("TracerPid:\t99999999999999999999\n") << LONG_MAX;
    QTest::newRow("LONG_MAX") << QByteArray("TracerPid:\t9223372036854775807\n") << LONG_MAX;
    // Counting digits would mistake this for an overflow, but leading zeros add nothing to the
    // value.
    QTest::newRow("long zeros") << QByteArray("TracerPid:\t000000000000000000000000\n") << 0L;
}

void tst_CrashHandler::tracerPid()
{
    QFETCH(QByteArray, status);
    QFETCH(long, pid);
    // The length is passed along, so the parser has a bound of its own and need not look for a
    // terminating zero.
    QCOMPARE(Platform::tracerPidFromStatus(status.constData(), std::size_t(status.size())), pid);
}

void tst_CrashHandler::noDebuggerHere()
{
    if (!qEnvironmentVariableIsEmpty("BRENNIX_UNDER_DEBUGGER"))
        QSKIP("run under a debugger on purpose");
    QVERIFY(!Platform::debuggerAttached());
}

BRENNIX_TEST_MAIN_CORE(tst_CrashHandler)
#include "tst_crashhandler.moc"
