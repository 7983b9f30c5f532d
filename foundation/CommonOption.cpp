/*
 * Moves the general preferences between memory and a configuration group, and shares one
 * reference-counted last-run object among copies. Each record owns one reference, which the
 * destructor gives up. Since copies point at the same object, saving or loading through one of
 * them can change the last-run state the others see, while the plain fields stay separate.
 */
#include "foundation/CommonOption.h"

#include "foundation/AppOption_p.h"
#include "foundation/IVMSLastRun.h"

namespace ZyC {

CommonOption::CommonOption()
    : m_lastRun(IVMSLastRun::Create())
{
}

CommonOption::CommonOption(const CommonOption& other)
    : AppOption(other)
    , keeplogtime(other.keeplogtime)
    , runstartup(other.runstartup)
    , restorelast(other.restorelast)
    , openfullscreen(other.openfullscreen)
    , previews(other.previews)
    , m_lastRun(other.m_lastRun)
{
    m_lastRun->AddRef();
}

CommonOption& CommonOption::operator=(const CommonOption& other)
{
    // The new reference first: on self-assignment, or when other holds the
    // only other reference, releasing first would delete the object.
    other.m_lastRun->AddRef();
    m_lastRun->Release();
    m_lastRun = other.m_lastRun;
    keeplogtime = other.keeplogtime;
    runstartup = other.runstartup;
    restorelast = other.restorelast;
    openfullscreen = other.openfullscreen;
    previews = other.previews;
    return *this;
}

CommonOption::~CommonOption()
{
    m_lastRun->Release();
}

int CommonOption::Save()
{
    // This must precede the write of "lastrun", so that the cleared state is what gets stored.
    // Copies sharing the object lose their last-run state too.
    if (!restorelast)
        m_lastRun->Clear();
    ConfigFile::Writer file(QStringLiteral("CommonOption"));
    file.write("keeplogtime", keeplogtime);
    file.write("restoreLast", restorelast);
    file.write("runstartup", runstartup);
    file.write("openfullscreen", openfullscreen);
    file.write("previews", QString::fromUtf8(previews.data(), int(previews.size())));
    file.write("lastrun", QString::fromStdString(m_lastRun->ToJsonString()));
    return file.finish();
}

int CommonOption::Load(bool fromDefaults)
{
    ConfigFile::Reader file(fromDefaults ? QStringLiteral("DefaultCommonOption") : QStringLiteral("CommonOption"));
    // When the source is not readable the members keep their present values, and finish() still
    // supplies the result.
    if (file.readable()) {
        // 7 is the fallback, so it need not be among the accepted codes.
        keeplogtime = file.code("keeplogtime", {1, 2, 3, 4, 5, 6}, 7);
        restorelast = file.flag("restorelast", false);
        runstartup = file.flag("runstartup", false);
        openfullscreen = file.unsignedNumber("openfullscreen", 0);
        previews = file.text("previews").toLocal8Bit().toStdString();
        // Empty or malformed text keeps what the object holds.
        m_lastRun->LoadJsonString(file.text("lastrun").toUtf8().toStdString());
    }
    return file.finish();
}

} // namespace ZyC
