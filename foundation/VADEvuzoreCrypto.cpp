// String encryption for values kept in settings files: the marker and the
// text as UTF-8, cut into 16-byte blocks, each enciphered by itself and
// written as hex. Pure computation apart from the key, which is fixed once
// per process, so it may run on any thread.
#include "foundation/VADEvuzore.h"

#include "foundation/AES.h"
#include "foundation/IniSettings.h"
#include "foundation/StringCipher_p.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Written in front of every protected text and checked on the way back;
// values stored by an installation depend on it, so it never changes.
const char kMarker[] = "Zy#";
const int kMarkerLength = 3;
const int kKeyLength = 16;

bool isInstallationKey(const QString& value)
{
    if (value.size() != kKeyLength)
        return false;
    for (const QChar c : value) {
        if (c.unicode() < 0x21 || c.unicode() > 0x7e)
            return false;
    }
    return true;
}

bool isUserKey(const QByteArray& value)
{
    if (value.size() != kKeyLength)
        return false;
    for (const char c : value) {
        if (c < 'a' || c > 'z')
            return false;
    }
    return true;
}

QByteArray randomKey()
{
    QByteArray key(kKeyLength, 'a');
    for (char& c : key)
        c = char('a' + QRandomGenerator::system()->bounded(26));
    return key;
}

QByteArray readKeyFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.read(64).trimmed();
}

// Writes the key to a private temporary file beside path; empty on failure.
QString writePrivateTemp(const QString& path, const QByteArray& key)
{
    QByteArray pattern = QFile::encodeName(path) + ".XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return QString();
    bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    const QByteArray content = key + '\n';
    ok = ok && ::write(fd, content.constData(), size_t(content.size())) == content.size();
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        ::unlink(pattern.constData());
        return QString();
    }
    return QFile::decodeName(pattern);
}

void warnUnstored(const QString& path)
{
    qWarning("Could not store the string-encryption key in %s; values encrypted now "
             "cannot be read by a later run", qPrintable(path));
}

// The per-user key for installations without one: made once, readable only
// by its owner. Another process may make it at the same moment; the first
// file to land wins and both use it.
QByteArray userKey()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (config.isEmpty()) { // no home: never fall back to a folder below "/"
        warnUnstored(QStringLiteral("the user's configuration folder"));
        return randomKey();
    }
    const QString folder = config + QStringLiteral("/brennix");
    const QString path = folder + QStringLiteral("/stringkey");
    const QByteArray existing = readKeyFile(path);
    if (isUserKey(existing))
        return existing;

    const QByteArray fresh = randomKey();
    const bool replace = QFileInfo(path).isFile(); // unreadable or damaged
    const QString temp = QDir().mkpath(folder) ? writePrivateTemp(path, fresh) : QString();
    if (temp.isEmpty()) {
        warnUnstored(path);
        return fresh;
    }
    const QByteArray tempName = QFile::encodeName(temp);
    const QByteArray finalName = QFile::encodeName(path);
    if (replace) {
        if (::rename(tempName.constData(), finalName.constData()) == 0)
            return fresh;
    } else if (::link(tempName.constData(), finalName.constData()) == 0) {
        ::unlink(tempName.constData());
        return fresh;
    } else if (errno == EEXIST) {
        ::unlink(tempName.constData());
        const QByteArray winner = readKeyFile(path);
        if (isUserKey(winner))
            return winner;
    }
    ::unlink(tempName.constData());
    warnUnstored(path);
    return fresh;
}

QByteArray loadKey()
{
    IniSettings custom(VADEvuzore::GetModuleFileInformations() + QStringLiteral("/custom.ini"), "UTF8");
    const QString value = custom.text(QStringLiteral("Basic/StringKey"));
    if (isInstallationKey(value))
        return value.toLatin1();
    if (!value.isEmpty())
        qWarning("The installation's string-encryption key is not 16 ASCII characters; "
                 "using the per-user key");
    return userKey();
}

// Hex digits only: letters past F would give a second spelling of a byte
// ("G0" reads as "00" modulo 256), so ciphertext could be changed unseen.
int digitValue(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

} // namespace

namespace StringCipher {

const QByteArray& key()
{
    static const QByteArray value = loadKey();
    return value;
}

void EncryptHexBlock(const unsigned char* block, char* text33)
{
    unsigned char in[16];
    unsigned char out[16];
    std::memcpy(in, block, sizeof(in));
    unsigned char keyBytes[kKeyLength];
    std::memcpy(keyBytes, key().constData(), sizeof(keyBytes));
    AES aes(kKeyLength, keyBytes);
    aes.Cipher(in, out);
    static const char digits[] = "0123456789ABCDEF";
    for (int i = 0; i < 16; ++i) {
        text33[2 * i] = digits[out[i] >> 4];
        text33[2 * i + 1] = digits[out[i] & 0x0f];
    }
    text33[32] = '\0';
}

bool DecryptHexBlock(const QChar* hex32, unsigned char* plain17)
{
    std::memset(plain17, 0, 17);
    unsigned char in[16];
    for (int i = 0; i < 16; ++i) {
        const int high = digitValue(hex32[2 * i]);
        const int low = digitValue(hex32[2 * i + 1]);
        if (high < 0 || low < 0)
            return false;
        in[i] = static_cast<unsigned char>(high * 16 + low);
    }
    unsigned char keyBytes[kKeyLength];
    std::memcpy(keyBytes, key().constData(), sizeof(keyBytes));
    AES aes(kKeyLength, keyBytes);
    aes.InvCipher(in, plain17);
    return true;
}

bool decryptBlocks(const QString& hex, QByteArray* plain)
{
    if (hex.size() % 32 != 0)
        return false;
    QByteArray bytes;
    bytes.reserve(hex.size() / 2);
    for (int pos = 0; pos < hex.size(); pos += 32) {
        unsigned char block[17];
        if (!DecryptHexBlock(hex.constData() + pos, block))
            return false;
        bytes.append(reinterpret_cast<const char*>(block), 16);
    }
    // Only the last block's zero padding goes; zeros inside the text stay.
    int end = bytes.size();
    while (end > bytes.size() - 16 && end > 0 && bytes.at(end - 1) == '\0')
        --end;
    bytes.truncate(end);
    *plain = bytes;
    return true;
}

} // namespace StringCipher

QString VADEvuzore::EncryptStringEx(QString text)
{
    // UTF-8 once over the whole text, so a character is never split between
    // the way in and the way back; for ASCII this is one byte per character.
    const QByteArray bytes = QByteArray(kMarker, kMarkerLength) + text.toUtf8();
    QString result;
    result.reserve((bytes.size() + 15) / 16 * 32);
    for (int pos = 0; pos < bytes.size(); pos += 16) {
        unsigned char block[16] = {};
        std::memcpy(block, bytes.constData() + pos, size_t(qMin(16, bytes.size() - pos)));
        char hex[33];
        StringCipher::EncryptHexBlock(block, hex);
        result += QLatin1String(hex, 32);
    }
    return result;
}

bool VADEvuzore::DecryptStringEx(QString text, QString& plain)
{
    QByteArray bytes;
    if (!StringCipher::decryptBlocks(text, &bytes))
        return false;
    // The length given: fromUtf8(QByteArray) would stop at a zero byte.
    const QString decoded = QString::fromUtf8(bytes.constData(), bytes.size());
    if (!decoded.startsWith(QLatin1String(kMarker, kMarkerLength)))
        return false;
    plain = decoded.mid(kMarkerLength);
    return true;
}
