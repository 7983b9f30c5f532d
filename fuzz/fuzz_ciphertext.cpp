// The settings files' encrypted values: any text decrypted under the
// installation's key; whatever decrypts encrypts again to a text that
// decrypts to the same plain text.
#include "fuzz/FuzzSupport.h"

#include "foundation/VADEvuzore.h"

#include <QDir>
#include <QFile>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Without an installation's key the per-user key file holds it: a fixed
    // one here, so that the seeds (made under it) decrypt.
    FuzzSupport::privateHome();
    const QString folder = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + QStringLiteral("/brennix");
    QFile key(folder + QStringLiteral("/stringkey"));
    FuzzSupport::check(QDir().mkpath(folder) && key.open(QIODevice::WriteOnly) && key.write("fuzzfuzzfuzzfuzz\n") == 17,
                       "the key file is written");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromLatin1(FuzzSupport::bytes(data, size));
    QString plain = QStringLiteral("untouched");
    if (!VADEvuzore::DecryptStringEx(text, plain)) {
        FuzzSupport::check(plain == QLatin1String("untouched"), "a refused text leaves plain alone");
        return 0;
    }
    QString again;
    FuzzSupport::check(VADEvuzore::DecryptStringEx(VADEvuzore::EncryptStringEx(plain), again), "encrypted again decrypts");
    // Zero characters at the very end cannot be told from the padding.
    QString expected = plain;
    while (expected.endsWith(QChar(0)))
        expected.chop(1);
    FuzzSupport::check(again == expected || again == plain, "to the same plain text");
    return 0;
}
