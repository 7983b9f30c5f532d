// The client library's site file: its JSON read and checked, then every
// record of it made and listed as a session would.
#include "fuzz/FuzzSupport.h"

#include "sdk/dodazid/DODAzid.h"
#include "sdk/varevover/ZyCSiteFile.h"

#include <QJsonArray>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ZyCSiteFile site;
    QString error;
    // A refusal has to come with a message, and nothing more is asked of a site that did not load.
    if (!site.LoadData(FuzzSupport::bytes(data, size), &error)) {
        FuzzSupport::check(!error.isEmpty(), "a refused site says why");
        return 0;
    }
    // Loading and the separate check have to agree: a document that one accepts and the other
    // refuses ends the run.
    FuzzSupport::check(ZyCSiteFile::Check(site.Document()), "a loaded site keeps to its rules");
    site.Host();
    FuzzSupport::check(site.Port() >= 0 && site.Port() <= 65535, "port in range");
    const int attempts = site.LockAttempts();
    FuzzSupport::check(attempts >= 1 && attempts <= ZyCSiteFile::MaxLockAttempts, "attempts in range");
    for (int step = 0; step <= 4; ++step) {
        const qint64 duration = site.LockDuration(step);
        // The duration is in milliseconds while the limit is in seconds, hence the factor of 1000.
        FuzzSupport::check(duration >= 0 && duration <= ZyCSiteFile::MaxLockSeconds * 1000, "lock-out in range");
    }
    for (unsigned int type : {VMS_TYPE_DEVICE, VMS_TYPE_GROUP, VMS_TYPE_USER, VMS_TYPE_VIEW, VMS_TYPE_MAP,
                              VMS_TYPE_MAP_NODE}) {
        IVMSList* list = IVMSList::CreateObject();
        FuzzSupport::check(site.ListRecords(type, list) == 0, "a listed type lists");
        for (int i = 0; i < list->GetCount(); ++i) {
            // The record stays the list's and is not released here; the one CreateRecord() returns
            // is the caller's to release.
            IVMSData* record = list->GetDataByIndex(i);
            IVMSData* again = site.CreateRecord(type, record->GetID());
            FuzzSupport::check(again != nullptr, "a listed record is found by its id");
            again->Release();
            if (type == VMS_TYPE_DEVICE) {
                IVMSList* items = IVMSList::CreateObject();
                // Both calls fill the same list, so the loop below asks each item for its own type
                // instead of assuming one.
                site.ListDeviceItems(record->GetID(), VMS_TYPE_DEVICE_VIDEO, items);
                site.ListDeviceItems(record->GetID(), VMS_TYPE_DEVICE_ALARMIN, items);
                for (int j = 0; j < items->GetCount(); ++j) {
                    IVMSData* item = site.CreateRecord(items->GetDataByIndex(j)->GetType(), items->GetDataByIndex(j)->GetID());
                    FuzzSupport::check(item != nullptr, "a device's item is found by its id");
                    item->Release();
                }
                items->Release();
            }
        }
        list->Release();
    }
    // A user put back under its own id and name changes nothing of the others
    // (one without a name can never be put).
    for (const QJsonObject& user : site.Users()) {
        if (user.value(QLatin1String("name")).toString().isEmpty())
            continue;
        // Counted again for each user, so a failure points to the one put back just before it.
        const int before = site.Users().size();
        // Here a nonzero answer is the success, unlike ListRecords(), where it is 0.
        FuzzSupport::check(site.PutUser(user) != 0, "a stored user goes back in");
        // An unchanged count shows that the user was replaced rather than appended as a second
        // entry.
        FuzzSupport::check(site.Users().size() == before, "putting a user back adds nobody");
    }
    return 0;
}
