// The upgrade's origin check: a detached Ed25519 signature over the whole
// installer, made with the publisher's private key and checked against the
// public key shipped with the installation ("VEVUpgradeKey.pem" in the
// application folder, PEM "PUBLIC KEY"). Made and checked like
//   openssl pkeyutl -sign -rawin -inkey private.pem -in setup.exe -out setup.exe.sig
#pragma once

#include <QByteArray>
#include <QString>

namespace InstallerSignature {

// The file name of the public key in the application folder.
QString keyFileName();

// True when signature (64 bytes) is the signature of data under the public
// key in keyPem. why says what failed.
bool verify(const QByteArray& keyPem, const uchar* data, qint64 size, const QByteArray& signature, QString* why);

} // namespace InstallerSignature
