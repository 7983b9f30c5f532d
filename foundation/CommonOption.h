// The client's general preferences: how long logs are kept, start with the
// desktop session, restoring the last run's pages, opening full screen and a
// text the client keeps for its live view. Group "CommonOption" of
// "PageConfig.ini", defaults in "DefaultCommonOption".
#pragma once

#include "foundation/AppOption.h"
#include "foundation/IVMSLastRun.h"

#include <string>

namespace ZyC {

class BRENNIX_EXPORT CommonOption : public AppOption
{
public:
    CommonOption();
    // Copies share the last-run object: each holds a reference of its own.
    CommonOption(const CommonOption& other);
    CommonOption& operator=(const CommonOption& other);
    ~CommonOption() override;

    // Writes "lastrun" from the last-run object, which is cleared first when
    // restorelast is false.
    int Save() override;
    int Load(bool fromDefaults) override;

    // The last-run object shared by this record and its copies; never null.
    // Borrowed: AddRef it to keep it beyond the record's life.
    IVMSLastRun* GetLastRun() const { return m_lastRun; }

    int keeplogtime = 7;         // log keeping period code, 1..7
    bool runstartup = false;
    bool restorelast = false;
    unsigned int openfullscreen = 0;
    std::string previews;        // UTF-8

private:
    IVMSLastRun* m_lastRun;
};

} // namespace ZyC
