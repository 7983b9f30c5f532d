// Encrypted settings values: the installation's key from "custom.ini", the
// stored form (lengths and a pinned value), failures that leave the caller's
// text alone, and texts beyond ASCII.
#include "support/BrennixTest.h"

#include "foundation/AES.h"
#include "foundation/VADEvuzore.h"

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {


// Sixteen characters, as many as AES(16, ...) takes. initTestCase() writes it to "custom.ini", and
// encryptBlocks() uses it to make values the library must be able to read.
const char kTestKey[] = "qwertyuiopasdfgh";

// Hex blocks of bytes (zero-padded) under key, as an installer's tool writes them.
QString encryptBlocks(QByteArray bytes, QByteArray key)
{
    QString hex;
    // Blocks are encrypted independently, with nothing carried from one to the next. Unlike
    // EncryptStringEx() this puts no 3 extra bytes before the text.
    for (int pos = 0; pos < bytes.size(); pos += 16) {
        QByteArray block = bytes.mid(pos, 16);
        // The last block may be short: "other" has 5 bytes and gets 11 zeros. A full block gets
        // none, and no extra block follows it.
        block.append(QByteArray(16 - block.size(), '\0'));
        unsigned char out[16];
        // data() on the by-value key gives the writable pointer passed on here and leaves the
        // caller's array untouched.
        AES aes(16, reinterpret_cast<unsigned char*>(key.data()));
        aes.Cipher(reinterpret_cast<unsigned char*>(block.data()), out);
        // The length is given because cipher bytes may include zeros, which would end a plain C
        // string early. Each block becomes 32 digits.
        hex += QString::fromLatin1(QByteArray(reinterpret_cast<char*>(out), 16).toHex().toUpper());
    }
    return hex;
}

} // namespace

class tst_StringEncryption : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void pinnedValue_data();
    void pinnedValue();
    void length_data();
    void length();
    void asciiRoundTrip_data();
    void asciiRoundTrip();
    void failuresLeavePlainAlone_data();
    void failuresLeavePlainAlone();
    void lowerCaseAccepted();
    void zeroCharacterKept_data();
    void zeroCharacterKept();
    void onlyHexDigitsRead();
    void nonAsciiRoundTrip_data();
    void nonAsciiRoundTrip();
    void installationKeyNeedsNoUserKey();

    void customerIdentifier();
};

void tst_StringEncryption::initTestCase()
{
    // Must be in place before the first encryption: the key is fixed then.
    QVERIFY(BrennixTest::writeFile(BrennixTest::applicationFolder() + QStringLiteral("/custom.ini"),
                                   QByteArray("[Basic]\nStringKey=") + kTestKey + "\n"));
}

void tst_StringEncryption::pinnedValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");
    // 5 letters and 3 bytes in front make 8, which fits one block of 32 digits; the 16 letters of
    // the next row make 19 and need two.
    QTest::newRow("one block") << QStringLiteral("admin") << QStringLiteral("5A6E958FBEFB9309375223C7FA028D9B");
    QTest::newRow("two blocks") << QStringLiteral("Hello, World!xyz")
                                << QStringLiteral("B4F0F6FCB44BA9B6B0BDDD598163475A63FBB80D45567E900326FD3740F222A5");
}

void tst_StringEncryption::pinnedValue()
{
    QFETCH(QString, text);
    QFETCH(QString, stored);
    // Values already stored by installations must keep decrypting.
    QCOMPARE(VADEvuzore::EncryptStringEx(text), stored);
    QString plain;
    QVERIFY(VADEvuzore::DecryptStringEx(stored, plain));
    QCOMPARE(plain, text);
}

void tst_StringEncryption::length_data()
{
    QTest::addColumn<int>("characters");
    QTest::addColumn<int>("digits");
    // The 3 bytes in front are stored even for an empty text, so it still takes a block.
    QTest::newRow("empty") << 0 << 32;
    // 13 + 3 = 16 fills the block exactly and no padding block is added; one more character makes
    // 17 bytes and 64 digits.
    QTest::newRow("13 fills one block") << 13 << 32;
    QTest::newRow("14") << 14 << 64;
    QTest::newRow("29 fills two") << 29 << 64;
    QTest::newRow("30") << 30 << 96;
}

void tst_StringEncryption::length()
{
    QFETCH(int, characters);
    QFETCH(int, digits);
    const QString text(characters, QLatin1Char('x'));
    const QString stored = VADEvuzore::EncryptStringEx(text);
    QCOMPARE(stored.size(), digits);
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-F]*$")).match(stored).hasMatch());
    // Without this start value the empty row would pass even if decryption left the string alone.
    QString plain = QStringLiteral("sentinel");
    QVERIFY(VADEvuzore::DecryptStringEx(stored, plain));
    QCOMPARE(plain, text);
}

void tst_StringEncryption::asciiRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QString all;
    // Starts at 1, because the zero character has its own test below.
    for (int c = 1; c < 128; ++c)
        all += QChar(c);
    QTest::newRow("every ASCII character") << all;
    QTest::newRow("password") << QStringLiteral("P@ssw0rd!");
    // Long enough for the same 16 bytes to come up in more than one block.
    QTest::newRow("repeated blocks") << QString(48, QLatin1Char('a'));
}

void tst_StringEncryption::asciiRoundTrip()
{
    QFETCH(QString, text);
    const QString stored = VADEvuzore::EncryptStringEx(text);
    // The same text must give the same stored value, so nothing random may enter the encryption;
    // pinnedValue() depends on that too.
    QCOMPARE(VADEvuzore::EncryptStringEx(text), stored);
    QString plain;
    QVERIFY(VADEvuzore::DecryptStringEx(stored, plain));
    QCOMPARE(plain, text);
}

void tst_StringEncryption::failuresLeavePlainAlone_data()
{
    QTest::addColumn<QString>("stored");
    // Data functions run after initTestCase(), so the key file is already in place for this call.
    const QString good = VADEvuzore::EncryptStringEx(QStringLiteral("secret"));
    QTest::newRow("empty") << QString();
    // "secret" takes one block of 32 digits, so 31 and 33 are both no whole number of blocks.
    QTest::newRow("31 digits") << good.left(31);
    QTest::newRow("33 digits") << good + QLatin1Char('0');
    // Right length and proper digits, so the refusal has to come from what the block decrypts to.
    QTest::newRow("another key") << encryptBlocks(QByteArray("Zy#secret"), QByteArray("zzzzzzzzzzzzzzzz"));
    QTest::newRow("plain hex") << QStringLiteral("00112233445566778899AABBCCDDEEFF");
    QTest::newRow("not hex") << QString(32, QLatin1Char('#'));
    // Exactly 32 characters, so its length alone does not give it away.
    QTest::newRow("plain text of 32 characters") << QStringLiteral("an old password kept as it stood");
}

void tst_StringEncryption::failuresLeavePlainAlone()
{
    QFETCH(QString, stored);
    QString plain = QStringLiteral("untouched");
    QVERIFY(!VADEvuzore::DecryptStringEx(stored, plain));
    QCOMPARE(plain, QStringLiteral("untouched"));
}

void tst_StringEncryption::lowerCaseAccepted()
{
    const QString stored = VADEvuzore::EncryptStringEx(QStringLiteral("Mixed Case 123"));
    QString plain;
    QVERIFY(VADEvuzore::DecryptStringEx(stored.toLower(), plain));
    QCOMPARE(plain, QStringLiteral("Mixed Case 123"));
}

void tst_StringEncryption::zeroCharacterKept_data()
{
    QTest::addColumn<QString>("text");
    const QChar zero(0);
    // Reading the decrypted bytes as a C string would return just "ab" here.
    QTest::newRow("inside the first block") << QStringLiteral("ab") + zero + QStringLiteral("cd");
    QTest::newRow("first in the text") << zero + QStringLiteral("secret");
    // 3 + 13 bytes fill the first block; the zero opens the second.
    QTest::newRow("at a block edge") << QString(13, QLatin1Char('x')) + zero + QStringLiteral("tail");
    QTest::newRow("several") << QStringLiteral("a") + zero + zero + QStringLiteral("b") + zero + QStringLiteral("c");
}

void tst_StringEncryption::zeroCharacterKept()
{
    QFETCH(QString, text);
    QString plain;
    QVERIFY(VADEvuzore::DecryptStringEx(VADEvuzore::EncryptStringEx(text), plain));
    QCOMPARE(plain, text);
}

void tst_StringEncryption::onlyHexDigitsRead()
{
    // "G0" would read as "00" modulo 256: every byte has a second spelling
    // with a letter past F in front, which must not decrypt.
    const QString stored = VADEvuzore::EncryptStringEx(QStringLiteral("secret"));
    // One block has 16 pairs, so the step of 5 tries pairs 0, 5, 10 and 15, the first and last
    // byte among them.
    for (int pair = 0; pair < stored.size() / 2; pair += 5) {
        const int high = stored.mid(2 * pair, 1).toInt(nullptr, 16);
        QString forged = stored;
        // Counting on from A = 10, G is 16. For the digit 5 this gives 'L' = 21, and 21 * 16 = 336
        // is 80 modulo 256, the same as 5 * 16.
        forged[2 * pair] = QLatin1Char(char('G' + high));
        QString plain = QStringLiteral("untouched");
        QVERIFY2(!VADEvuzore::DecryptStringEx(forged, plain), qPrintable(forged));
        QCOMPARE(plain, QStringLiteral("untouched"));
        // Lower-case digits are accepted, so the lower-case spelling needs its own check.
        forged[2 * pair] = QLatin1Char(char('g' + high));
        QVERIFY2(!VADEvuzore::DecryptStringEx(forged, plain), qPrintable(forged));
    }
}

void tst_StringEncryption::nonAsciiRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("Persian") << QStringLiteral(u"رمز عبور ۱۲۳");
    QTest::newRow("Chinese") << QStringLiteral(u"密码测试密码测试");
    // 3 + 12 bytes, so the two bytes of the last letter straddle two blocks.
    QTest::newRow("split at a block edge") << QStringLiteral(u"abcdefghijklé");
    // This character lies beyond 16 bits: two QChars in the string and four bytes in UTF-8.
    QTest::newRow("emoji") << QStringLiteral(u"key \U0001F511 here");
}

void tst_StringEncryption::nonAsciiRoundTrip()
{
    QFETCH(QString, text);
    const QString stored = VADEvuzore::EncryptStringEx(text);
    QCOMPARE(stored.size() % 32, 0);
    // Rounds up to whole blocks before multiplying. For the row split at a block edge that is (3 +
    // 14 + 15) / 16 = 2 blocks, or 64 digits.
    QCOMPARE(stored.size(), (3 + text.toUtf8().size() + 15) / 16 * 32);
    QString plain;
    QVERIFY(VADEvuzore::DecryptStringEx(stored, plain));
    QCOMPARE(plain, text);
}

void tst_StringEncryption::installationKeyNeedsNoUserKey()
{
    const QString userKey = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/brennix/stringkey");
    // The slots run in order, so encryption has happened many times by now, and with the key from
    // "custom.ini" it must not have created a key file for the user.
    QVERIFY(!QFile::exists(userKey));
}

void tst_StringEncryption::customerIdentifier()
{
    // The reader keeps what it read for the life of the process: the
    // ignored case must come first.
    const QString custom = QDir::currentPath() + QStringLiteral("/custom.ini");
    // 40 digits are one block and a quarter, so the value is refused and the output stays as it
    // was.
    QVERIFY(BrennixTest::writeFile(custom, "[Customer]\nId=" + QByteArray(40, 'A') + "\n"));
    QString out = QStringLiteral("unchanged");
    VADEvuzore::readCustomer(out);
    QCOMPARE(out, QStringLiteral("unchanged"));

    const QString id = QStringLiteral(u"Kunde-Ω-00017-北京-branch");
    // The same blocks with a letter past F standing for a digit are refused.
    QString forged = encryptBlocks(id.toUtf8(), kTestKey);
    forged[0] = QLatin1Char(char('G' + forged.left(1).toInt(nullptr, 16)));
    QVERIFY(BrennixTest::writeFile(custom, "[Customer]\nId=" + forged.toLatin1() + "\n"));
    VADEvuzore::readCustomer(out);
    QCOMPARE(out, QStringLiteral("unchanged"));

    QVERIFY(BrennixTest::writeFile(custom, "[Customer]\nId=" + encryptBlocks(id.toUtf8(), kTestKey).toLatin1() + "\n"));
    // The two refused values were not kept, or this valid one would not be read any more.
    VADEvuzore::readCustomer(out);
    QCOMPARE(out, id);

    // A valid but different id: the output stays the same because the first accepted one is kept.
    QVERIFY(BrennixTest::writeFile(custom, "[Customer]\nId=" + encryptBlocks("other", kTestKey).toLatin1() + "\n"));
    VADEvuzore::readCustomer(out);
    QCOMPARE(out, id);
}

BRENNIX_TEST_MAIN_CORE(tst_StringEncryption)
#include "tst_stringencryption.moc"
