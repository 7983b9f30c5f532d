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
// Reads 32 hex digits (either case) as 16 bytes, deciphers them and writes
// 16 bytes and a zero into plain17. false, and plain17 all zeros, when a
// character is not a hex digit.
bool DecryptHexBlock(const QChar* hex32, unsigned char* plain17);

// Deciphers every 32-digit block of hex and joins the bytes, without the
// zero padding at the end of the last block; zero bytes inside stay. false
// (plain untouched) for a length that is not a multiple of 32 or a
// character that is not a hex digit.
bool decryptBlocks(const QString& hex, QByteArray* plain);

} // namespace StringCipher
