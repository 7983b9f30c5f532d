// The mail account the client sends alarm mail through: server, security
// mode and its ports, sender, login, subject and up to three receivers.
// Group "EmailOption" of "PageConfig.ini", defaults in "DefaultEmailOption".
#pragma once

#include "foundation/AppOption.h"

#include <QMap>

#include <string>

namespace ZyC {

// The password is plain in memory and enciphered in the file (the library's
// string encryption). A stored value that is enciphered but does not
// decipher (written under another key, or damaged) reads as no password; a
// stored value that is not enciphered at all is an older file's plain
// password, taken as it stands and enciphered at the next Save. The file is
// created readable by its owner only.
class BRENNIX_EXPORT EmailOption : public AppOption
{
public:
    int Save() override;
    // Ports outside 1..65535 read as 0 (not set).
    int Load(bool fromDefaults) override;

    // The non-empty receivers in order, joined by ";".
    std::string ComposeReceiver() const;

    std::string smtpAddr;        // UTF-8, as all texts here
    int encrypt = 0;             // connection security: 0, 1 or 2
    QMap<int, quint16> ports;    // security mode -> port
    std::string sender;
    std::string user;
    std::string password;
    std::string subject;
    std::string receiver[3];
};

} // namespace ZyC
