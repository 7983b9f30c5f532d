// The client library's session address: any text as the address of a login,
// against a site that answers at http://127.0.0.1:9000/longpolling, with the
// call log on (which masks the address). No text but that one opens a session.
#include "fuzz/FuzzSupport.h"

#include "sdk/varevover/VaREvover.h"
#include "sdk/varevover/ZyCSiteFile.h"
#include "sdk/varevover/ZyCTestHook.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

const char kPassword[] = "Fuzz#Pass1";

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const QString path = FuzzSupport::privateHome() + QStringLiteral("/site.json");
    ZyCSiteFile site;
    const QJsonObject user{{"id", 1}, {"name", "admin"}, {"accountType", 2},
                           {"passwordHash", ZyCSiteFile::HashPassword(kPassword, 1)}};
    FuzzSupport::check(site.SetDocument(QJsonObject{{"server", QJsonObject{{"host", "127.0.0.1"}, {"port", 9000}}},
                                                    {"users", QJsonArray{user}}}),
                       "the fixture is a site");
    FuzzSupport::check(site.Save(path), "the fixture is written");
    FuzzSupport::check(ZyCSetSiteFile(path.toLocal8Bit().constData()) == 0, "the fixture is read");
    ZyCTestHook::SetRecording(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray address = FuzzSupport::bytes(data, size);
    if (address.contains('\0'))
        return 0;
    void* handle = nullptr;
    const int result = ZyCCreateServer(&handle, address.constData(), "admin", kPassword, 0);
    if (result == ZYC_OK) {
        FuzzSupport::check(address == "http://127.0.0.1:9000/longpolling", "only the site's address answers");
        ZyCDestroyServer(handle);
    }
    ZyCTestHook::ClearCalls();
    return 0;
}
