// The string-encryption key of an installation without "Basic/StringKey":
// a random per-user key, private to its owner, shared by every run of the
// client and replaced when damaged.
#include "support/BrennixTest.h"

#include "ChildProcessTest.h"

#include "foundation/AES.h"
#include "foundation/VADEvuzore.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/stat.h>

namespace {

// runHelper sets this environment variable to the mode for the child process. The main macro at
// the end takes the same name together with helperMain, so both sides must go through this
// constant.
const char kHelperVariable[] = "BRENNIX_KEY_HELPER";
const char kSecret[] = "shared secret";

QString keyFileIn(const QString& configFolder)
{
    return configFolder + QStringLiteral("/brennix/stringkey");
}

uint modeOf(const QString& path)
{
    struct stat info;
    // A missing file gives 0, which can't equal the expected 0600, so the comparison in a test
    // fails instead of passing by chance.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    // st_mode also carries the file type: a regular file with 0100600 becomes 0600 here.
    return info.st_mode & 0777;
}

QByteArray readKey(const QString& path)
{
    QFile file(path);
    // An unreadable file gives an empty key. Trimming drops a line end, so that the length checks
    // count the key's letters only.
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
}

// Decrypts with the AES class directly and not with DecryptStringEx, so that the tests see which
// key was used. The key is taken by value because AES wants a non-const pointer to it.
QByteArray decryptWith(QByteArray key, const QString& stored)
{
    QByteArray bytes = QByteArray::fromHex(stored.toLatin1());
    QByteArray plain;
    // Each block of 16 bytes is decrypted on its own, and an incomplete rest is ignored. The
    // prefix "Zy#" and the 13 characters of kSecret fill exactly one block.
    for (int pos = 0; pos + 16 <= bytes.size(); pos += 16) {
        // The 17th byte stays zero and ends the block as a C string. The append stops at the first
        // zero byte, so zero padding doesn't reach the result.
        unsigned char out[17] = {};
        AES aes(16, reinterpret_cast<unsigned char*>(key.data()));
        aes.InvCipher(reinterpret_cast<unsigned char*>(bytes.data() + pos), out);
        plain += reinterpret_cast<const char*>(out);
    }
    return plain;
}

// Runs this binary as a helper client; returns its exit code, -1 when it did
// not run, and its output in *output.
int runHelper(const QString& mode, const QString& configFolder, QByteArray* output = nullptr,
              const QString& program = QCoreApplication::applicationFilePath())
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QLatin1String(kHelperVariable), mode);
    // On Linux GenericConfigLocation follows this variable, so the child looks for its key below
    // configFolder, where keyFileIn points.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), configFolder);
    process.setProcessEnvironment(env);
    process.start(program, QStringList());
    // This is false both when the program could not start and when it is still running after 30
    // seconds.
    if (!process.waitForFinished(30000))
        return -1;
    if (output)
        *output = process.readAllStandardOutput().trimmed();
    // A crashed child also gives -1, so its exit code can't pass for a success.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// The mode is either the word "encrypt" or the stored text to decrypt. The stored text is
// hexadecimal, so the two can't be confused.
int helperMain(const QByteArray& mode)
{
    if (mode == "encrypt") {
        std::printf("%s\n", qPrintable(VADEvuzore::EncryptStringEx(QLatin1String(kSecret))));
        return 0;
    }
    QString plain;
    // The condition covers both the call's success and the right plain text; only then is the exit
    // code 0.
    return VADEvuzore::DecryptStringEx(QString::fromLatin1(mode), plain) && plain == QLatin1String(kSecret) ? 0 : 1;
}

} // namespace

class tst_StringKey : public QObject
{
    Q_OBJECT
private slots:
    void madeOnFirstUse();
    void sharedWithAnotherRun();
    void damagedKeyIsReplaced();
    void malformedInstallationKeyIsNotUsed();
};

void tst_StringKey::madeOnFirstUse()
{
    const QString path = keyFileIn(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    // Needs to run before the other tests that encrypt with this folder. Qt Test runs the slots in
    // the order of their declaration.
    QVERIFY(!QFile::exists(path));
    const QString stored = VADEvuzore::EncryptStringEx(QLatin1String(kSecret));
    QVERIFY(QFile::exists(path));
    QCOMPARE(modeOf(path), 0600u);
    const QByteArray key = readKey(path);
    QVERIFY2(QRegularExpression(QStringLiteral("^[a-z]{16}$")).match(QString::fromLatin1(key)).hasMatch(),
             "the key file holds 16 lower-case letters");
    QCOMPARE(decryptWith(key, stored), QByteArray("Zy#") + kSecret);
}

void tst_StringKey::sharedWithAnotherRun()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString stored = VADEvuzore::EncryptStringEx(QLatin1String(kSecret));
    QCOMPARE(runHelper(stored, config), 0);
}

void tst_StringKey::damagedKeyIsReplaced()
{
    // A folder of its own keeps the damaged key away from the one that this process and the other
    // tests share.
    QTemporaryDir config;
    QVERIFY(config.isValid());
    const QString path = keyFileIn(config.path());
    QVERIFY(BrennixTest::writeFile(path, "short"));
    QByteArray stored;
    QCOMPARE(runHelper(QStringLiteral("encrypt"), config.path(), &stored), 0);
    const QByteArray key = readKey(path);
    QCOMPARE(key.size(), 16);
    QCOMPARE(modeOf(path), 0600u);
    QCOMPARE(decryptWith(key, QString::fromLatin1(stored)), QByteArray("Zy#") + kSecret);
    // The replaced key is kept from then on.
    QCOMPARE(runHelper(QString::fromLatin1(stored), config.path()), 0);
    QCOMPARE(readKey(path), key);
}

void tst_StringKey::malformedInstallationKeyIsNotUsed()
{
    // Another installation (its own application folder) whose key is not 16
    // characters: it must not pad or cut it into some key, but use the
    // per-user one.
    QTemporaryDir installation;
    // The copied binary has another application folder, so the custom.ini written beside it
    // belongs to the child alone.
    const QString program = installation.path() + QStringLiteral("/client");
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), program));
    QVERIFY(BrennixTest::writeFile(installation.path() + QStringLiteral("/custom.ini"),
                                   "[Basic]\nStringKey=tooshort\n"));
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QByteArray stored;
    QCOMPARE(runHelper(QStringLiteral("encrypt"), config, &stored, program), 0);
    // Only the per-user key gives back the secret; a key made out of the 8 letters "tooshort"
    // would yield other bytes.
    QCOMPARE(decryptWith(readKey(keyFileIn(config)), QString::fromLatin1(stored)), QByteArray("Zy#") + kSecret);
}

BRENNIX_TEST_MAIN_WITH_CHILD_APP(QCoreApplication, kHelperVariable, helperMain, tst_StringKey)

#include "tst_stringkey.moc"
