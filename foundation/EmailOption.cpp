/*
 * Moves the mail account between memory, where texts are UTF-8 std::string, and one group of the
 * configuration file, which takes QString. Save and Load meet only through their key names, so a
 * key renamed in one must be renamed in the other. The password takes a detour: Save enciphers it
 * and readPassword undoes that. ComposeReceiver works on the members alone.
 */
#include "foundation/EmailOption.h"

#include "foundation/AppOption_p.h"
#include "foundation/VADEvuzore.h"

namespace ZyC {

namespace {

QString fromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), int(text.size()));
}

std::string toUtf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

// What EncryptStringEx writes: whole blocks of hex digits.
bool looksEnciphered(const QString& text)
{
    // The length must be a non-zero multiple of 32: 64 hex digits pass, 40 do not and are taken as
    // plain text.
    if (text.isEmpty() || text.size() % 32 != 0)
        return false;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (!((u >= '0' && u <= '9') || (u >= 'A' && u <= 'F') || (u >= 'a' && u <= 'f')))
            return false;
    }
    return true;
}

std::string readPassword(const QString& stored)
{
    if (stored.isEmpty())
        return std::string();
    if (!looksEnciphered(stored))
        return toUtf8(stored);
    QString plain;
    if (VADEvuzore::DecryptStringEx(stored, plain))
        return toUtf8(plain);
    // Never take the ciphertext itself for the password: it would be sent to
    // the server and enciphered again at the next save.
    qWarning("The stored mail password cannot be deciphered (another installation's key?); "
             "no password is set");
    return std::string();
}

// The key is the single character whose code is the mode, not its digit: mode 1 gives U+0001, not
// "1". Ports already stored are found only while this stays so.
QString portKey(int mode)
{
    return QString(QChar(mode));
}

} // namespace

int EmailOption::Save()
{
    ConfigFile::Writer file(QStringLiteral("EmailOption"));
    file.write("smtpAddr", fromUtf8(smtpAddr));
    file.write("encrypt", encrypt);
    for (auto it = ports.cbegin(); it != ports.cend(); ++it)
        file.write(portKey(it.key()), int(it.value()));
    file.write("sender", fromUtf8(sender));
    file.write("user", fromUtf8(user));
    // An empty password bypasses the cipher and is stored as empty text, which readPassword
    // returns as empty.
    file.write("password", password.empty() ? QString() : VADEvuzore::EncryptStringEx(fromUtf8(password)));
    file.write("subject", fromUtf8(subject));
    file.write("receiver1", fromUtf8(receiver[0]));
    file.write("receiver2", fromUtf8(receiver[1]));
    file.write("receiver3", fromUtf8(receiver[2]));
    return file.finish();
}

// If the file is not readable, the members keep their earlier values.
int EmailOption::Load(bool fromDefaults)
{
    ConfigFile::Reader file(fromDefaults ? QStringLiteral("DefaultEmailOption") : QStringLiteral("EmailOption"));
    if (file.readable()) {
        smtpAddr = toUtf8(file.text("smtpAddr"));
        encrypt = file.code("encrypt", {1, 2}, 0);
        ports.clear();
        for (int mode = 0; mode < 3; ++mode) {
            bool ok = false;
            // Missing or non-numeric text leaves ok false and gives 0; 70000 also gives 0, where a
            // bare cast would give 4464.
            const int port = file.text(portKey(mode)).toInt(&ok);
            // A port that does not fit is not set: cutting it to 16 bits
            // would connect somewhere else.
            ports.insert(mode, ok && port >= 1 && port <= 65535 ? quint16(port) : quint16(0));
        }
        sender = toUtf8(file.text("sender"));
        user = toUtf8(file.text("user"));
        password = readPassword(file.text("password"));
        subject = toUtf8(file.text("subject"));
        receiver[0] = toUtf8(file.text("receiver1"));
        receiver[1] = toUtf8(file.text("receiver2"));
        receiver[2] = toUtf8(file.text("receiver3"));
    }
    return file.finish();
}

std::string EmailOption::ComposeReceiver() const
{
    std::string joined;
    for (const std::string& one : receiver) {
        if (one.empty())
            continue;
        // The separator goes in only once something is joined, so "a", "" and "c" give "a;c".
        if (!joined.empty())
            joined += ';';
        joined += one;
    }
    return joined;
}

} // namespace ZyC
