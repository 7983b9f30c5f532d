// The utility's text helpers: the password rule, IPv4 text, suffixes, copies
// into fixed C buffers, '@' doubling and GUID text.
#include "support/BrennixTest.h"

#include "foundation/VADEvuzore.h"

#include <QRegularExpression>
#include <QTextCodec>

#include <cstring>

// Checks the static text helpers of VADEvuzore, and its file time difference, row by row against
// fixed expectations. Most checks come in pairs: a slot ending in _data fills a table, and Qt Test
// runs the slot of the same name once for each row, where QFETCH copies the cells into locals by
// column name and type. A renamed column or a changed type must therefore be changed in both
// slots. The rows share no state, so they can be added or reordered freely, except that some
// byte-counting rows hold only when the locale's codec is UTF-8.
class tst_VADEvuzoreText : public QObject
{
    Q_OBJECT
private slots:
    void passwordFormat_data();
    void passwordFormat();
    void validIP_data();
    void validIP();
    void pathSuffix_data();
    void pathSuffix();
    void checkSuffix_data();
    void checkSuffix();
    void bufferCopies_data();
    void bufferCopies();
    void bufferCopiesRefuseNoBuffer();
    void local8bitByLength_data();
    void local8bitByLength();
    void makePassword_data();
    void makePassword();
    void guid();
    void compareFileTime_data();
    void compareFileTime();
};

// Between 8 and 32 characters the level is the number of character classes present (digit, lower,
// upper, other) minus one; outside that range it is 0. So "abcd1234" has two classes and gives 1,
// while "aA1!aA1" has all four but only 7 characters and gives 0.
void tst_VADEvuzoreText::passwordFormat_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("level");
    QTest::newRow("7 characters, all classes") << QStringLiteral("aA1!aA1") << 0;
    QTest::newRow("digits only") << QStringLiteral("12345678") << 0;
    QTest::newRow("lower and digits") << QStringLiteral("abcd1234") << 1;
    QTest::newRow("upper, lower, digit") << QStringLiteral("Abcdefg1") << 2;
    QTest::newRow("all four") << QStringLiteral("Abcdef1!") << 3;
    QTest::newRow("32 characters") << QStringLiteral("Abcdef1!").repeated(4) << 3;
    // One character past the limit drops the level from 3 to 0, although all four classes are
    // still there.
    QTest::newRow("33 characters") << QStringLiteral("Abcdef1!").repeated(4) + QLatin1Char('x') << 0;
    // Digits and letters of other scripts are "other", not digits or letters.
    QTest::newRow("Persian digits") << QStringLiteral(u"abcdefg۱۲") << 1;
    QTest::newRow("Persian digits only") << QStringLiteral(u"۱۲۳۴۵۶۷۸") << 0;
    // Counted as upper and lower case letters, these eight would make two classes and level 1.
    // Level 0 shows that they all fall into the single class "other".
    QTest::newRow("accented letters") << QStringLiteral(u"ÀÉÎÕÜàéî") << 0;
    // Lower case, digits and the space make three classes, hence 2.
    QTest::newRow("space is other") << QStringLiteral("abcd 123") << 2;
}

void tst_VADEvuzoreText::passwordFormat()
{
    QFETCH(QString, password);
    QFETCH(int, level);
    // The result is converted to int to match the type of the "level" column, since QCOMPARE wants
    // both sides of one type.
    QCOMPARE(int(VADEvuzore::checkPasswordFormat(password)), level);
}

// Valid text is exactly four parts split by dots, each of one to three plain digits with a value
// up to 255. The refused rows include forms that a lenient number parser may let through, such as
// a plus sign or spaces at either end.
void tst_VADEvuzoreText::validIP_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("address") << QStringLiteral("192.168.1.10") << true;
    QTest::newRow("limits") << QStringLiteral("0.0.0.255") << true;
    // Leading zeros count towards the three digits but do not spoil the part: "010" passes here,
    // while "0001" is refused below even though its value is 1.
    QTest::newRow("leading zeros within three digits") << QStringLiteral("010.001.0.00") << true;
    QTest::newRow("three parts") << QStringLiteral("192.168.1") << false;
    QTest::newRow("five parts") << QStringLiteral("1.2.3.4.5") << false;
    QTest::newRow("256") << QStringLiteral("1.2.3.256") << false;
    QTest::newRow("letter") << QStringLiteral("1.2.a.4") << false;
    QTest::newRow("empty part") << QStringLiteral("1..3.4") << false;
    QTest::newRow("negative") << QStringLiteral("-1.2.3.4") << false;
    QTest::newRow("leading space") << QStringLiteral(" 1.2.3.4") << false;
    QTest::newRow("trailing space") << QStringLiteral("1.2.3.4 ") << false;
    QTest::newRow("plus sign") << QStringLiteral("+1.2.3.4") << false;
    QTest::newRow("four digits") << QStringLiteral("0001.2.3.4") << false;
    QTest::newRow("Persian digits") << QStringLiteral(u"۱.2.3.4") << false;
    QTest::newRow("empty") << QString() << false;
}

void tst_VADEvuzoreText::validIP()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(VADEvuzore::isValidIP(text), valid);
}

// The suffix is what follows the last dot, without the dot. It is empty when there is no dot, when
// nothing follows the dot, or when the only dot is the first character, so ".hidden" counts as a
// name and not as a suffix.
void tst_VADEvuzoreText::pathSuffix_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("one dot") << QStringLiteral("video.mp4") << QStringLiteral("mp4");
    QTest::newRow("two dots") << QStringLiteral("archive.tar.gz") << QStringLiteral("gz");
    QTest::newRow("only dot first") << QStringLiteral(".hidden") << QString();
    QTest::newRow("no dot") << QStringLiteral("README") << QString();
    QTest::newRow("trailing dot") << QStringLiteral("name.") << QString();
}

void tst_VADEvuzoreText::pathSuffix()
{
    QFETCH(QString, path);
    QFETCH(QString, suffix);
    QCOMPARE(VADEvuzore::getPathSuffixName(path), suffix);
}

// CheckSuffix answers 1 only if the text ends in the suffix, compared with case, and n equals the
// suffix length. These rows fix what happens when n and the strings disagree.
void tst_VADEvuzoreText::checkSuffix_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("suffix");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("result");
    QTest::newRow("match") << QByteArray("clip.avi") << QByteArray(".avi") << 4 << 1;
    QTest::newRow("case differs") << QByteArray("clip.AVI") << QByteArray(".avi") << 4 << 0;
    QTest::newRow("other suffix") << QByteArray("clip.mp4") << QByteArray(".avi") << 4 << 0;
    QTest::newRow("whole text") << QByteArray(".avi") << QByteArray(".avi") << 4 << 1;
    // The text has 3 bytes and the suffix 4, so a comparison starting at length minus n would
    // begin one byte before the text. The answer has to be 0 without looking there.
    QTest::newRow("suffix longer than text: refused") << QByteArray("avi") << QByteArray(".avi") << 4 << 0;
    // The last two bytes, "vi", are the same in both strings, yet n = 2 is refused because ".avi"
    // is 4 bytes long.
    QTest::newRow("n not the suffix length") << QByteArray("clip.avi") << QByteArray(".avi") << 2 << 0;
    QTest::newRow("negative n") << QByteArray("clip.avi") << QByteArray("") << -1 << 0;
}

void tst_VADEvuzoreText::checkSuffix()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, suffix);
    QFETCH(int, n);
    QFETCH(int, result);
    QCOMPARE(VADEvuzore::CheckSuffix(text.data(), suffix.constData(), n), result);
    // A null text gives 0 for every row, including those whose suffix and n are in order.
    QCOMPARE(VADEvuzore::CheckSuffix(nullptr, suffix.constData(), n), 0);
}

// The size counts bytes and includes the terminator, so 8 leaves room for 7 bytes of text. Text
// that is too long is cut and still counts as success; the expected column holds what must be
// readable from the buffer afterwards.
void tst_VADEvuzoreText::bufferCopies_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("expected");
    QTest::newRow("fits") << QStringLiteral("abc") << 8 << QStringLiteral("abc");
    QTest::newRow("exactly") << QStringLiteral("abcdefg") << 8 << QStringLiteral("abcdefg");
    QTest::newRow("cut") << QStringLiteral("abcdefghij") << 8 << QStringLiteral("abcdefg");
    QTest::newRow("size 1: terminator only") << QStringLiteral("abc") << 1 << QString();
    // Two-byte letters: 7 bytes of room hold three whole letters.
    QTest::newRow("cut between characters") << QStringLiteral(u"ابجدهوز") << 8 << QStringLiteral(u"ابج");
    // "ab" takes 2 of the 4 free bytes and the emoji needs 4 in UTF-8, so it is left out whole
    // instead of leaving a broken sequence at the end.
    QTest::newRow("emoji not split") << QStringLiteral(u"ab\U0001F511") << 5 << QStringLiteral("ab");
}

// Runs the same row through three copy functions, which must all cut at the same place. The buffer
// is refilled with 'Z' before each one, so that neither the text nor the terminator of an earlier
// copy can make a later one pass.
void tst_VADEvuzoreText::bufferCopies()
{
    QFETCH(QString, text);
    QFETCH(int, size);
    QFETCH(QString, expected);
    // The byte after the buffer must never be written.
    char buffer[64];

    std::memset(buffer, 'Z', sizeof(buffer));
    QVERIFY(VADEvuzore::QStringCopy2UTF8(buffer, text, size));
    QCOMPARE(QString::fromUtf8(buffer), expected);
    // buffer[size] is the first byte beyond the room that was announced. The index stays inside
    // the array only while every size in the table is below 64.
    QCOMPARE(buffer[size], 'Z');

    std::memset(buffer, 'Z', sizeof(buffer));
    const QByteArray utf8 = text.toUtf8();
    // charCopy takes the source first and the destination second, the reverse of QStringCopy2UTF8.
    // It sees only bytes, yet must also stop between whole UTF-8 characters to meet the same
    // expectation.
    QVERIFY(VADEvuzore::charCopy(utf8.constData(), buffer, size));
    QCOMPARE(QString::fromUtf8(buffer), expected);
    QCOMPARE(buffer[size], 'Z');

    // 106 is the IANA number of UTF-8. The expected cuts are counted in UTF-8 bytes, and under
    // another locale codec the letters could have other lengths or no form at all, so getLocalChar
    // is compared only here.
    if (QTextCodec::codecForLocale()->mibEnum() == 106) {
        std::memset(buffer, 'Z', sizeof(buffer));
        QCOMPARE(VADEvuzore::getLocalChar(text, buffer, size), 0);
        QCOMPARE(QString::fromLocal8Bit(buffer), expected);
        QCOMPARE(buffer[size], 'Z');
    }
}

// A missing source, a missing destination or a size of 0, which has no room even for the
// terminator, must be reported: false from the two copies, -1 from getLocalChar.
void tst_VADEvuzoreText::bufferCopiesRefuseNoBuffer()
{
    char buffer[4] = {'x', 'x', 'x', 'x'};
    QVERIFY(!VADEvuzore::charCopy(nullptr, buffer, 4));
    QVERIFY(!VADEvuzore::charCopy("abc", nullptr, 4));
    QVERIFY(!VADEvuzore::charCopy("abc", buffer, 0));
    QVERIFY(!VADEvuzore::QStringCopy2UTF8(nullptr, QStringLiteral("abc"), 4));
    QVERIFY(!VADEvuzore::QStringCopy2UTF8(buffer, QStringLiteral("abc"), 0));
    QCOMPARE(VADEvuzore::getLocalChar(QStringLiteral("abc"), nullptr, 4), -1);
    QCOMPARE(VADEvuzore::getLocalChar(QStringLiteral("abc"), buffer, 0), -1);
    // The buffer went into three of the refused calls; its first byte is still 'x', so none of
    // them wrote even a terminator.
    QCOMPARE(buffer[0], 'x');
}

// Whole characters are taken from the front until n - 2 bytes are reached. For "abcdef" and n = 5
// that is 3 bytes, "abc"; for n of 2 or less nothing is wanted and the result is empty. Because
// the last character is kept whole, the result can be longer than n - 2 bytes.
void tst_VADEvuzoreText::local8bitByLength_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected");
    QTest::newRow("n 2") << QStringLiteral("abcdef") << 2 << QString();
    QTest::newRow("n 0") << QStringLiteral("abcdef") << 0 << QString();
    QTest::newRow("ascii") << QStringLiteral("abcdef") << 5 << QStringLiteral("abc");
    QTest::newRow("shorter text whole") << QStringLiteral("ab") << 10 << QStringLiteral("ab");
    if (QTextCodec::codecForLocale()->mibEnum() == 106) {
        // Two bytes per letter: three bytes are reached with the second letter.
        QTest::newRow("two-byte letters") << QStringLiteral(u"ابجد") << 5 << QStringLiteral(u"اب");
        // One byte is wanted and the first character has four, so the emoji comes back complete
        // and the "b" after it is not reached. Its two UTF-16 units must stay together, as half of
        // a pair is not a character.
        QTest::newRow("surrogate pair kept") << QStringLiteral(u"\U0001F511b") << 3 << QStringLiteral(u"\U0001F511");
    }
}

void tst_VADEvuzoreText::local8bitByLength()
{
    QFETCH(QString, text);
    QFETCH(int, n);
    QFETCH(QString, expected);
    QCOMPARE(VADEvuzore::getTextLocal8bitByLenght(text, n), expected);
}

// Doubling turns each '@' into two, so the three in "a@b@@c" become six; restoring turns each pair
// back into one. An '@' without a partner is left alone on restore. Empty text gives -1 in both
// directions and stays empty.
void tst_VADEvuzoreText::makePassword_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("restore");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("result");
    QTest::newRow("double") << QStringLiteral("a@b@@c") << false << QStringLiteral("a@@b@@@@c") << 0;
    QTest::newRow("restore") << QStringLiteral("a@@b@@@@c") << true << QStringLiteral("a@b@@c") << 0;
    QTest::newRow("single at sign stays on restore") << QStringLiteral("a@b") << true << QStringLiteral("a@b") << 0;
    QTest::newRow("empty") << QString() << false << QString() << -1;
    QTest::newRow("empty restore") << QString() << true << QString() << -1;
}

void tst_VADEvuzoreText::makePassword()
{
    QFETCH(QString, text);
    QFETCH(bool, restore);
    QFETCH(QString, expected);
    QFETCH(int, result);
    // MakePassword changes its argument in place, so the call has to come before the comparison of
    // the text. The text is the local copy made by QFETCH, and the table row keeps its value.
    QCOMPARE(VADEvuzore::MakePassword(text, restore), result);
    QCOMPARE(text, expected);
}

// The form asked for is lower-case hex in groups of 8-4-4-4-12 without braces. Two calls in a row
// must differ, which a cached or constant value would not manage.
void tst_VADEvuzoreText::guid()
{
    const QByteArray first = VADEvuzore::GetGUID();
    const QByteArray second = VADEvuzore::GetGUID();
    const QRegularExpression form(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
    QVERIFY(form.match(QString::fromLatin1(first)).hasMatch());
    QVERIFY(form.match(QString::fromLatin1(second)).hasMatch());
    QVERIFY(first != second);
}

// The result is b minus a as a signed number: 100 and 250 give 150, and the reverse order gives
// -150.
void tst_VADEvuzoreText::compareFileTime_data()
{
    QTest::addColumn<quint64>("a");
    QTest::addColumn<quint64>("b");
    QTest::addColumn<qint64>("difference");
    QTest::newRow("later") << quint64(100) << quint64(250) << qint64(150);
    QTest::newRow("earlier") << quint64(250) << quint64(100) << qint64(-150);
    // The low half goes from all ones to 0 while the high half goes from 0 to 1. Only a
    // subtraction over the joined 64 bits gives 1 here; the halves taken separately would not.
    QTest::newRow("across the halves") << quint64(0xffffffffULL) << quint64(0x100000000ULL) << qint64(1);
    QTest::newRow("high half") << quint64(0x0000000500000000ULL) << quint64(0x0000000300000000ULL)
                               << -qint64(0x0000000200000000LL);
}

// Splits each 64-bit value into the two halves of a FILETIME. The conversion to quint32 keeps the
// low 32 bits, so 0x100000000 becomes low 0 and high 1.
void tst_VADEvuzoreText::compareFileTime()
{
    QFETCH(quint64, a);
    QFETCH(quint64, b);
    QFETCH(qint64, difference);
    Platform::FILETIME ta;
    ta.dwLowDateTime = quint32(a);
    ta.dwHighDateTime = quint32(a >> 32);
    Platform::FILETIME tb;
    tb.dwLowDateTime = quint32(b);
    tb.dwHighDateTime = quint32(b >> 32);
    QCOMPARE(VADEvuzore::CompareFileTime(ta, tb), difference);
}

// The class uses Q_OBJECT inside a .cpp, so the moc output has to be included after it, as done
// below; Qt Test finds the slots through that meta-object.
BRENNIX_TEST_MAIN_CORE(tst_VADEvuzoreText)
#include "tst_vadevuzoretext.moc"
