#include "services/CallDebuger.h"

#include "foundation/EmailOption.h"
#include "foundation/ZyCConfiguration.h"
#include "sdk/dodazid/VMSDebug.h"
#include "services/ZyCSmtp.h"

namespace {

QString fromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), int(text.size()));
}

} // namespace

extern "C" int CallDebuger()
{
    ZyCConfiguration* config = ZyCConfiguration::GetZyCConfig();
    if (!config)
        return ZyCSmtp::SmtpFailed;
    // A copy: the holder's record may be edited while the mail runs.
    const ZyC::EmailOption account = config->GetEmailOption();
    // The account's own security mode and port: the test mail shows whether
    // the settings work, and never sends the password in clear because of a
    // fixed plain port 25.
    const char mode = char(account.encrypt);
    quint16 port = account.ports.value(account.encrypt);
    if (port == 0)
        port = mode == 0 ? 25 : 465;
    const QString sender = fromUtf8(account.sender);

    auto* smtp = new ZyCSmtp(fromUtf8(account.smtpAddr), fromUtf8(account.user), fromUtf8(account.password),
                             short(port), mode);
    QObject::connect(smtp, &ZyCSmtp::SignalStatus, smtp, [smtp](int status, bool, bool, void*) {
        VMSDBG_Printf_f(32767, status == 0 ? 1 : 2, "CallDebuger", "test mail status = %d", status);
        smtp->deleteLater();
    });
    return smtp->SendMail(sender, sender, QStringLiteral("test mail"), QStringLiteral("we found a new event"));
}
