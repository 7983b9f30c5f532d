// Text conversion to and from zero-terminated 8-bit strings.
#include "support/BrennixTest.h"

#include "foundation/CCodeConvert.h"

#include <QTextCodec>
#include <QThread>

#include <cstring>

class tst_CCodeConvert : public QObject
{
    Q_OBJECT
private slots:
    void utf8ToUnicode_data();
    void utf8ToUnicode();
    void unicodeToUtf8CutsAtCharacters_data();
    void unicodeToUtf8CutsAtCharacters();
    void localCodePageCutsAtCharacters();
    void resultIsReusedPerFunction();
    void threadsDoNotShareBuffers();
};

void tst_CCodeConvert::utf8ToUnicode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("null");
    QTest::addColumn<QString>("expected");
    QTest::newRow("null") << QByteArray() << true << QString();
    QTest::newRow("empty") << QByteArray("") << false << QString();
    QTest::newRow("ascii") << QByteArray("camera 1") << false << QStringLiteral("camera 1");
    QTest::newRow("persian") << QByteArray("\xd8\xaf\xd9\x88\xd8\xb1\xd8\xa8\xdb\x8c\xd9\x86") << false
                             << QString::fromUtf8("دوربین");
    QTest::newRow("invalid") << QByteArray("a\xff" "b") << false << QString(QStringLiteral("a") + QChar(0xfffd) + QStringLiteral("b"));
}

void tst_CCodeConvert::utf8ToUnicode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, null);
    QFETCH(QString, expected);
    const QString result = CCodeConvert::UTF82Unicode(null ? nullptr : bytes.constData());
    QCOMPARE(result, expected);
}

void tst_CCodeConvert::unicodeToUtf8CutsAtCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");
    const QString ascii(300, QLatin1Char('x'));
    QTest::newRow("short") << QStringLiteral("NVR-01") << QByteArray("NVR-01");
    QTest::newRow("exactly 255") << ascii.left(255) << ascii.left(255).toUtf8();
    QTest::newRow("300 ascii") << ascii << ascii.left(255).toUtf8();
    // 254 bytes of ASCII then a two-byte letter: it does not fit whole.
    QTest::newRow("two-byte at the edge") << QString(254, QLatin1Char('a')) + QString::fromUtf8("é")
                                         << QByteArray(254, 'a');
    // 128 two-byte letters are 256 bytes: 127 of them fit.
    QTest::newRow("two-byte letters") << QString(128, QChar(0x06cc)) << QString(127, QChar(0x06cc)).toUtf8();
    // A four-byte character (a surrogate pair) is never split.
    const QString smile = QString::fromUcs4(U"\U0001F600");
    QTest::newRow("surrogate pair") << QString(253, QLatin1Char('a')) + smile << QByteArray(253, 'a');
    QTest::newRow("pair that fits") << QString(251, QLatin1Char('a')) + smile
                                    << QByteArray(251, 'a') + smile.toUtf8();
}

void tst_CCodeConvert::unicodeToUtf8CutsAtCharacters()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);
    const char* result = CCodeConvert::Unicode2UTF8(text);
    QCOMPARE(QByteArray(result), expected);
    QVERIFY(std::strlen(result) <= size_t(CCodeConvert::MaxBytes));
    // What comes back decodes without replacement characters.
    QVERIFY(!CCodeConvert::UTF82Unicode(result).contains(QChar(0xfffd)));
}

void tst_CCodeConvert::localCodePageCutsAtCharacters()
{
    const QString text = QString(200, QLatin1Char('b')) + QString(60, QChar(0x00e9));
    const QByteArray all = text.toLocal8Bit();
    const QByteArray result(CCodeConvert::Unicode2ASNI(text));
    QVERIFY(result.size() <= CCodeConvert::MaxBytes);
    QVERIFY(all.startsWith(result));
    // The cut leaves a whole prefix of the text.
    const QString back = QTextCodec::codecForLocale()->toUnicode(result);
    QVERIFY(text.startsWith(back));
    QVERIFY(back.size() >= 200);
}

void tst_CCodeConvert::resultIsReusedPerFunction()
{
    char* first = CCodeConvert::Unicode2ASNI(QStringLiteral("first"));
    char* second = CCodeConvert::Unicode2ASNI(QStringLiteral("second"));
    QCOMPARE(first, second);
    QCOMPARE(QByteArray(first), QByteArray("second"));
    // The other function has its own buffer.
    char* utf8 = CCodeConvert::Unicode2UTF8(QStringLiteral("utf8"));
    QVERIFY(utf8 != first);
    QCOMPARE(QByteArray(first), QByteArray("second"));
}

void tst_CCodeConvert::threadsDoNotShareBuffers()
{
    // Each thread converts its own text many times and checks that it reads
    // back its own bytes; a shared buffer shows the other thread's text.
    std::atomic<int> failures{0};
    QList<QThread*> threads;
    for (int t = 0; t < 4; ++t) {
        threads << QThread::create([t, &failures] {
            const QString text = QStringLiteral("thread-%1-").arg(t).repeated(10);
            const QByteArray expected = text.toUtf8();
            for (int i = 0; i < 5000; ++i)
                if (QByteArray(CCodeConvert::Unicode2UTF8(text)) != expected)
                    ++failures;
        });
    }
    for (QThread* thread : threads)
        thread->start();
    for (QThread* thread : threads) {
        QVERIFY(thread->wait(120000)); // slow under the sanitizers, never a timing check
        delete thread;
    }
    QCOMPARE(failures.load(), 0);
}

BRENNIX_TEST_MAIN_CORE(tst_CCodeConvert)
#include "tst_ccodeconvert.moc"
