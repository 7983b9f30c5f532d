// The block steps of VADEvuzore's string encryption: AES-128 under the
// installation's string-encryption key, one 16-byte block written as 32
// upper-case hex digits. Internal to the library.
#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

namespace StringCipher {

// The process-wide 16-byte key: "Basic/StringKey" of the application
// folder's "custom.ini", else the per-user key file (made on first use).
// Fixed on the first call; never logged.
const QByteArray& key();

// Enciphers 16 bytes and writes 32 hex digits and a terminating zero.
void EncryptHexBlock(const unsigned char* block, char* text33);
// Reads 32 characters as 16 bytes (a pair that is not two digits or letters
// gives 0), deciphers them and writes 16 bytes and a zero into plain17.
void DecryptHexBlock(const QChar* hex32, unsigned char* plain17);

// Deciphers every 32-character block of hex (its length a multiple of 32),
// cuts each block at its first zero byte and joins the bytes.
QByteArray decryptBlocks(const QString& hex);

} // namespace StringCipher
