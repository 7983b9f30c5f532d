// The block cipher against the known answers of FIPS-197 (appendices B and C).
#include "support/BrennixTest.h"

#include "foundation/AES.h"

namespace {

// The arrays are taken by value because the cipher wants non-const pointers: data() detaches them,
// so the caller's test data stays untouched. The key length goes to the constructor in bytes, for
// example 16 for a 128-bit key.
QByteArray run(bool encrypt, QByteArray key, QByteArray in)
{
    unsigned char out[16] = {};
    AES aes(key.size(), reinterpret_cast<unsigned char*>(key.data()));
    if (encrypt)
        aes.Cipher(reinterpret_cast<unsigned char*>(in.data()), out);
    else
        aes.InvCipher(reinterpret_cast<unsigned char*>(in.data()), out);
    return QByteArray(reinterpret_cast<const char*>(out), 16);
}

} // namespace

// The tests compare against published answers, so a mistake made alike in both directions still
// shows. The later tests reuse the answers of the table for the other ways an object can get its
// key: per call, by assignment, or not at all.
class tst_AES : public QObject
{
    Q_OBJECT
private slots:
    void knownAnswers_data();
    void knownAnswers();
    void keyGivenPerCall();
    void copyKeepsSchedule();
    void otherKeySizesGiveNoKey();
};

void tst_AES::knownAnswers_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("cipher");
    const QByteArray plain = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    QTest::newRow("appendix B, 128")
        << QByteArray::fromHex("2b7e151628aed2a6abf7158809cf4f3c")
        << QByteArray::fromHex("3243f6a8885a308d313198a2e0370734")
        << QByteArray::fromHex("3925841d02dc09fbdc118597196a0b32");
    // The three C rows encrypt the same block and differ only in the key, which is 16, 24 and then
    // 32 bytes long.
    QTest::newRow("C.1, 128") << QByteArray::fromHex("000102030405060708090a0b0c0d0e0f") << plain
                              << QByteArray::fromHex("69c4e0d86a7b0430d8cdb78070b4c55a");
    QTest::newRow("C.2, 192") << QByteArray::fromHex("000102030405060708090a0b0c0d0e0f1011121314151617")
                              << plain << QByteArray::fromHex("dda97ca4864cdfe06eaf70a0ec0d7191");
    QTest::newRow("C.3, 256")
        << QByteArray::fromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f") << plain
        << QByteArray::fromHex("8ea2b7ca516745bfeafc49904b496089");
}

void tst_AES::knownAnswers()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, cipher);
    // Each row is checked in both directions. Hex keeps the values readable when a comparison
    // fails.
    QCOMPARE(run(true, key, plain).toHex(), cipher.toHex());
    QCOMPARE(run(false, key, cipher).toHex(), plain.toHex());
}

void tst_AES::keyGivenPerCall()
{
    QByteArray key128 = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
    QByteArray key256 = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
    QByteArray plain = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    unsigned char out[16];
    unsigned char back[16];
    // The object starts with the 16-byte key, so the C.3 answer below can only come from the
    // 32-byte key given to the call; the object's own key would give the C.1 answer.
    AES aes(16, reinterpret_cast<unsigned char*>(key128.data()));
    // A key handed to the call replaces the object's key, size included.
    aes.Cipher(reinterpret_cast<unsigned char*>(plain.data()), out,
               reinterpret_cast<unsigned char*>(key256.data()), 32);
    QCOMPARE(QByteArray(reinterpret_cast<char*>(out), 16).toHex(), QByteArray("8ea2b7ca516745bfeafc49904b496089"));
    // An object built without a key can still decrypt when the call brings one.
    AES other;
    other.InvCipher(out, back, reinterpret_cast<unsigned char*>(key256.data()), 32);
    QCOMPARE(QByteArray(reinterpret_cast<char*>(back), 16), plain);
}

void tst_AES::copyKeepsSchedule()
{
    QByteArray key = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f1011121314151617");
    QByteArray plain = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    // The original is destroyed before the copy is used, so the copy must hold its own key state.
    // The expected block is that of the C.2 row, which has the same 24-byte key and plain text.
    AES copy;
    {
        AES original(24, reinterpret_cast<unsigned char*>(key.data()));
        copy = original;
    }
    unsigned char out[16];
    copy.Cipher(reinterpret_cast<unsigned char*>(plain.data()), out);
    QCOMPARE(QByteArray(reinterpret_cast<char*>(out), 16).toHex(), QByteArray("dda97ca4864cdfe06eaf70a0ec0d7191"));
}

void tst_AES::otherKeySizesGiveNoKey()
{
    // AES knows keys of 16, 24 and 32 bytes, so 20 bytes must be refused. The result is then a
    // block of zeros, not an error.
    QByteArray key(20, 'k');
    QByteArray plain = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    QCOMPARE(run(true, key, plain), QByteArray(16, '\0'));
    // Unlike the buffer in run(), this one is not cleared beforehand, so the zeros have to be
    // written by Cipher() itself.
    unsigned char out[16];
    AES none;
    none.Cipher(reinterpret_cast<unsigned char*>(plain.data()), out);
    QCOMPARE(QByteArray(reinterpret_cast<char*>(out), 16), QByteArray(16, '\0'));
}

BRENNIX_TEST_MAIN_CORE(tst_AES)
#include "tst_aes.moc"
