/*
 * Answers the ZyC client functions in-process from a site file held in memory. Each exported
 * function first builds a Call, directly or through a shared helper, which locks the one shared
 * State, records the call and takes a scripted result if there is one; otherwise the function
 * looks up its session and works on the loaded site. A session begins in ZyCCreateServer and ends
 * in ZyCDestroyServer or when the State is destroyed, and its handle is a counter value and not an
 * address. Only ZyCSetSiteFile and ZyCCreateServer look whether the file has changed; the others
 * use the site as last loaded.
 */
#include "sdk/varevover/VaREvover.h"

#include "sdk/deruvi/CZyTime.h"
#include "sdk/deruvi/ZyPrintf.h"
#include "sdk/dodazid/IVMSDataCHN.h"
#include "sdk/dodazid/IVMSDataDEV.h"
#include "sdk/dodazid/IVMSDataUSR.h"
#include "sdk/dodazid/IVMSList.h"
#include "sdk/varevover/ZyCServer_p.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>

namespace ZyCServer {

namespace {

struct StateOwner
{
    State state;
    // Sessions a program leaves open give their user records back at exit.
    ~StateOwner() { closeAll(state); }
};

} // namespace

// The static is built on the first call, which C++ makes safe between threads, and its destructor
// closes the remaining sessions. The mutex inside the State is not taken here; Call does that.
State& state()
{
    static StateOwner owner;
    return owner.state;
}

// Each session holds one reference to its user record, so the records are released before the
// entries that point to them are dropped. Takes no lock itself.
void closeAll(State& s)
{
    for (Session& session : s.sessions)
        session.user->Release();
    s.sessions.clear();
}

} // namespace ZyCServer

using namespace ZyCServer;

namespace {

QString handleText(const void* handle)
{
    return QString::number(reinterpret_cast<quintptr>(handle));
}

QString text(const char* value)
{
    return value ? QString::fromUtf8(value) : QStringLiteral("null");
}

void record(State& s, const QString& call)
{
    if (s.recording)
        s.calls.append(call);
}

// A scripted result for the function, used up by one call.
bool takeScript(State& s, const QString& function, int* code)
{
    // The code is copied out before the entry can be erased. A count of 2 becomes 1 on the first
    // call and the entry goes on the second; a count of zero or below is not decremented, so that
    // entry stays.
    const auto it = s.scripts.find(function);
    if (it == s.scripts.end())
        return false;
    *code = it->code;
    if (it->times > 0 && --it->times == 0)
        s.scripts.erase(it);
    return true;
}

// The result points into the session container: do not use it after its entry is removed. Null for
// an unknown or closed handle.
Session* findSession(State& s, const void* handle)
{
    const auto it = s.sessions.find(reinterpret_cast<quintptr>(handle));
    return it == s.sessions.end() ? nullptr : &it.value();
}

// A path set through ZyCSetSiteFile wins over the environment variable, which wins over the
// default file name. applicationDirPath needs an application object, so without one the current
// folder is used.
QString sitePath(const State& s)
{
    if (!s.chosenPath.isEmpty())
        return s.chosenPath;
    const QString fromEnvironment = qEnvironmentVariable("ZYC_SITE_FILE");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QString folder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return folder + QStringLiteral("/demo-site.json");
}

// Stores the path, time and size that ensureSite compares. ZyCModifyUser calls it after saving
// too, so the library's own write does not cause a reload.
void noteLoaded(State& s, const QString& path)
{
    const QFileInfo info(path);
    s.loadedPath = path;
    s.loadedStamp = info.lastModified();
    s.loadedSize = info.size();
    s.loaded = true;
}

// Reads the site file when it is not read yet or has changed since.
int ensureSite(State& s)
{
    const QString path = sitePath(s);
    const QFileInfo info(path);
    if (s.loaded && path == s.loadedPath && info.exists() && info.lastModified() == s.loadedStamp
        && info.size() == s.loadedSize)
        return ZYC_OK;
    ZyCSiteFile site;
    // Loading goes into a local object, so a failed read leaves the site in memory as it was.
    // Clearing loaded makes the next check read again and keeps ZyCModifyUser from saving
    // meanwhile.
    if (!site.Load(path)) {
        s.loaded = false;
        return ZYC_ERR_SITE;
    }
    s.site = site;
    noteLoaded(s, path);
    return ZYC_OK;
}

// The address as the login dialog writes it, "http://<host>:<port>/longpolling",
// compared as text: no other spelling of the scheme, host or port (upper
// case, leading zeros, "127.1", "0x7f.0.0.1", full-width digits), no user
// part, query, fragment or percent-encoding is taken for the site's address.
// Only a host name may differ in the case of its ASCII letters.
bool answersAt(const ZyCSiteFile& site, const char* address)
{
    const QByteArray text(address);
    const QByteArray scheme("http://");
    const QByteArray path("/longpolling");
    if (!text.startsWith(scheme) || !text.endsWith(path) || text.size() <= scheme.size() + path.size())
        return false;
    const QByteArray authority = text.mid(scheme.size(), text.size() - scheme.size() - path.size());
    // The last colon separates the port, since an IPv6 host has colons of its own. Zero or below
    // means an empty host or no port at all.
    const int colon = authority.lastIndexOf(':');
    if (colon <= 0)
        return false;
    QByteArray host = authority.left(colon);
    const QByteArray port = authority.mid(colon + 1);
    // Refusing a leading zero also refuses port 0, and five digits at most keep toInt from
    // overflowing.
    if (port.isEmpty() || port.size() > 5 || port.startsWith('0'))
        return false;
    for (const char c : port) {
        if (c < '0' || c > '9')
            return false;
    }
    if (port.toInt() != site.Port() || site.Port() == 0)
        return false;
    // An IPv6 literal comes in brackets; the site may write it with or without.
    QByteArray expected = site.Host().toUtf8();
    // "[::1]" is compared as "::1", with the site's brackets removed as well. The site's host must
    // then contain a colon, so a plain name put in brackets does not match.
    if (host.startsWith('[') && host.endsWith(']')) {
        host = host.mid(1, host.size() - 2);
        if (expected.startsWith('[') && expected.endsWith(']'))
            expected = expected.mid(1, expected.size() - 2);
        if (!expected.contains(':'))
            return false;
    } else if (host.contains(':')) {
        // Without brackets, "::1:80" would leave "::1" as the host; such a spelling is refused.
        return false;
    }
    if (host.isEmpty())
        return false;
    for (const char c : host) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.'
            || c == '-' || c == ':';
        if (!allowed)
            return false;
    }
    return host.compare(expected, Qt::CaseInsensitive) == 0;
}

int lockCode(int step)
{
    switch (step) {
    case 1: return ZYC_ERR_LOCKED_1;
    case 2: return ZYC_ERR_LOCKED_2;
    default: return ZYC_ERR_LOCKED_3;
    }
}

qint64 now()
{
    return CZyTime::CurrentTime().toMSecsSinceEpoch();
}

// A name the site does not know gets a blank record carrying just that name; this happens only for
// a scripted success. The session takes over the reference to the record, which ZyCDestroyServer
// or closeAll gives back.
void* openSession(State& s, const QString& name, const QJsonObject& stored, const char* password)
{
    IVMSDataUSR* user = stored.isEmpty() ? IVMSDataUSR::CreateObject() : ZyCSiteFile::CreateUser(stored);
    if (stored.isEmpty())
        user->SetName(name.toUtf8().constData());
    user->SetPwd(password);
    const QByteArray loginTime =
        CZyTime::CurrentTime().toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toLatin1();
    user->SetLoginTime(loginTime.constData());

    Session session;
    session.userId = user->GetID();
    session.userName = name;
    session.user = user;
    const quintptr handle = s.nextHandle++;
    s.sessions.insert(handle, session);
    return reinterpret_cast<void*>(handle);
}

// The order of the checks decides which error the caller sees: site file, address, unknown user,
// disabled, locked, password, already logged in. The handle is written only on success.
int login(State& s, void** handle, const char* url, const char* user, const char* password)
{
    const int loaded = ensureSite(s);
    if (loaded != ZYC_OK)
        return loaded;
    if (!answersAt(s.site, url))
        return ZYC_ERR_CONNECT;
    const QString name = QString::fromUtf8(user);
    const QJsonObject stored = s.site.FindUser(name);
    if (stored.isEmpty())
        return ZYC_ERR_NO_USER;
    if (stored.value(QLatin1String("disabled")).toBool())
        return ZYC_ERR_DISABLED;

    // Creates an empty entry for a first attempt. Only names found in the site get this far, so
    // unknown names add no entries.
    LockState& lock = s.locks[name];
    const qint64 time = now();
    // During a lock the password is not looked at, and the attempt neither counts nor extends the
    // lock.
    if (lock.lockedUntil > time)
        return lockCode(lock.step);
    if (!ZyCSiteFile::VerifyPassword(stored.value(QLatin1String("passwordHash")).toString(), password)) {
        // With three attempts allowed, the first two failures return the password error; the third
        // resets the counter, raises the step to 1 and locks. Three more failures after the lock
        // has run out lead to step 2, and the step stays at 3 from then on.
        if (++lock.failures < s.site.LockAttempts())
            return ZYC_ERR_PASSWORD;
        lock.failures = 0;
        lock.step = qMin(lock.step + 1, 3);
        lock.lockedUntil = time + s.site.LockDuration(lock.step);
        return lockCode(lock.step);
    }
    // A correct password wipes the failures and the step, even if the login is then refused as a
    // duplicate. The reference lock is invalid from here on.
    s.locks.remove(name);
    for (const Session& session : qAsConst(s.sessions)) {
        if (session.userName == name)
            return ZYC_ERR_ALREADY_LOGGED;
    }
    *handle = openSession(s, name, stored, password);
    return ZYC_OK;
}

// Reads the second "$"-separated field of the stored hash: "x$5000$y" gives 5000. A missing or
// non-numeric field converts to 0 and so gives the default.
int iterationsOf(const QString& hash)
{
    const int iterations = hash.section(QLatin1Char('$'), 1, 1).toInt();
    return iterations > 0 ? iterations : ZyCSiteFile::DefaultIterations;
}

bool isAdministrator(int accountType)
{
    return accountType == IVMSDataUSR::AccountSuper || accountType == IVMSDataUSR::AccountAdministrator;
}

// One call of the library: holds the lock for the whole call, records it
// and looks up a scripted result.
class Call
{
public:
    Call(const char* function, const QString& arguments)
        : s(state())
        , m_locker(&s.mutex)
    {
        record(s, QStringLiteral("%1(%2)").arg(QLatin1String(function), arguments));
        // The script is used up here, before the function checks its arguments, so a call with bad
        // arguments consumes it too.
        m_scripted = takeScript(s, QLatin1String(function), &m_code);
    }
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

    bool scripted() const { return m_scripted; }
    int code() const { return m_code; }
    Session* session(const void* handle) { return findSession(s, handle); }

    // Must stay declared before m_locker: members are initialised in declaration order, and the
    // locker needs s.mutex.
    State& s;

private:
    QMutexLocker m_locker;
    bool m_scripted = false;
    int m_code = 0;
};

} // namespace

int ZyCSetSiteFile(const char* path)
{
    Call call("ZyCSetSiteFile", text(path));
    if (call.scripted())
        return call.code();
    call.s.chosenPath = path ? QString::fromLocal8Bit(path) : QString();
    // Forces a read even when the path and the file are unchanged. Open sessions are kept.
    call.s.loaded = false;
    return ensureSite(call.s);
}

int ZyCCreateServer(void** handle, const char* url, const char* user, const char* password, int flags)
{
    // The address may carry a user and password of its own: never recorded.
    const QString shownUrl = url ? QString::fromStdString(ZyMaskCredentials(url)) : text(url);
    Call call("ZyCCreateServer", QStringLiteral("%1, %2, ***, %3").arg(shownUrl, text(user)).arg(flags));
    State& s = call.s;
    if (!handle || !url || !user || !password)
        return ZYC_ERR_PARAM;
    if (!call.scripted())
        return login(s, handle, url, user, password);
    // A scripted success opens a real session without checking address, password, lock or
    // duplicates. A site that fails to load is no obstacle either: the session then gets the blank
    // record. A scripted failure leaves the handle untouched.
    if (call.code() == ZYC_OK) {
        const QString name = QString::fromUtf8(user);
        const QJsonObject stored = ensureSite(s) == ZYC_OK ? s.site.FindUser(name) : QJsonObject();
        *handle = openSession(s, name, stored, password);
    }
    return call.code();
}

int ZyCEnableLongSession(void* server, int enable)
{
    Call call("ZyCEnableLongSession", QStringLiteral("%1, %2").arg(handleText(server)).arg(enable));
    if (call.scripted())
        return call.code();
    Session* session = call.session(server);
    if (!session)
        return ZYC_ERR_HANDLE;
    session->longSession = enable != 0;
    return ZYC_OK;
}

int ZyCDestroyServer(void* server)
{
    Call call("ZyCDestroyServer", handleText(server));
    if (call.scripted())
        return call.code();
    Session* session = call.session(server);
    if (!session)
        return ZYC_ERR_HANDLE;
    // The record is released first because session points into the entry that the next line
    // removes. A scripted result returns earlier and leaves the session open.
    session->user->Release();
    call.s.sessions.remove(reinterpret_cast<quintptr>(server));
    return ZYC_OK;
}

IVMSData* ZyCGetVMSObject(void* server, unsigned int type, unsigned int id)
{
    Call call("ZyCGetVMSObject", QStringLiteral("%1, %2, %3").arg(handleText(server)).arg(type).arg(id));
    // There is no way to return a code here, so any scripted result, even ZYC_OK, gives null.
    const Session* session = call.scripted() ? nullptr : call.session(server);
    if (!session)
        return nullptr;
    // Users who are not administrators can fetch only their own user record; other record types
    // are not restricted.
    if (type == VMS_TYPE_USER && id != session->userId && !isAdministrator(session->user->GetAccountType()))
        return nullptr;
    return call.s.site.CreateRecord(type, id);
}

int ZyCGetVMSObjectList(void* server, unsigned int type, IVMSList* list)
{
    Call call("ZyCGetVMSObjectList", QStringLiteral("%1, %2").arg(handleText(server)).arg(type));
    if (call.scripted())
        return call.code();
    const Session* session = call.session(server);
    if (!session)
        return ZYC_ERR_HANDLE;
    if (!list)
        return ZYC_ERR_PARAM;
    // The list counterpart of the rule in ZyCGetVMSObject: others than administrators get a list
    // with just themselves, read from the site and not from the session.
    if (type == VMS_TYPE_USER && !isAdministrator(session->user->GetAccountType())) {
        IVMSDataUSR* self = ZyCSiteFile::CreateUser(call.s.site.FindUserByID(session->userId));
        list->Add(self);
        self->Release();
        return ZYC_OK;
    }
    return call.s.site.ListRecords(type, list) == 0 ? ZYC_OK : ZYC_ERR_PARAM;
}

namespace {

// ZyCGetDev and ZyCGetChn: the site's record copied into the caller's.
int fillRecord(const char* function, void* server, unsigned int type, unsigned int id, IVMSData* out)
{
    // The exported function's name is passed in, so the log and the scripts see that name and each
    // call is recorded once.
    Call call(function, QStringLiteral("%1, %2").arg(handleText(server)).arg(id));
    if (call.scripted())
        return call.code();
    if (!call.session(server))
        return ZYC_ERR_HANDLE;
    if (!out)
        return ZYC_ERR_PARAM;
    IVMSData* found = call.s.site.CreateRecord(type, id);
    if (!found)
        return ZYC_ERR_NOT_FOUND;
    out->Copy(found, IVMSData::CopyAll);
    // CreateRecord hands over a reference; the caller's object has its own copy by now.
    found->Release();
    return ZYC_OK;
}

// ZyCGetVideoChnList and ZyCGetAlarmInList.
int listDeviceItems(const char* function, void* server, unsigned int deviceId, unsigned int type, IVMSList* list)
{
    Call call(function, QStringLiteral("%1, %2").arg(handleText(server)).arg(deviceId));
    if (call.scripted())
        return call.code();
    if (!call.session(server))
        return ZYC_ERR_HANDLE;
    if (!list)
        return ZYC_ERR_PARAM;
    return call.s.site.ListDeviceItems(deviceId, type, list) == 0 ? ZYC_OK : ZYC_ERR_NOT_FOUND;
}

} // namespace

int ZyCGetDev(void* server, unsigned int id, IVMSDataDEV* device)
{
    return fillRecord("ZyCGetDev", server, VMS_TYPE_DEVICE, id, device);
}

int ZyCGetChn(void* server, unsigned int id, IVMSDataCHN* channel)
{
    return fillRecord("ZyCGetChn", server, VMS_TYPE_DEVICE_VIDEO, id, channel);
}

int ZyCGetVideoChnList(void* server, unsigned int deviceId, IVMSList* list)
{
    return listDeviceItems("ZyCGetVideoChnList", server, deviceId, VMS_TYPE_DEVICE_VIDEO, list);
}

int ZyCGetAlarmInList(void* server, unsigned int deviceId, IVMSList* list)
{
    return listDeviceItems("ZyCGetAlarmInList", server, deviceId, VMS_TYPE_DEVICE_ALARMIN, list);
}

int ZyCGetLoginUser(void* server, IVMSDataUSR* user)
{
    Call call("ZyCGetLoginUser", handleText(server));
    if (call.scripted())
        return call.code();
    const Session* session = call.session(server);
    if (!session)
        return ZYC_ERR_HANDLE;
    if (!user)
        return ZYC_ERR_PARAM;
    // This is the session's record, made at login. Changes another session saves to the site do
    // not show in it.
    user->Copy(session->user, IVMSData::CopyAll);
    return ZYC_OK;
}

int ZyCModifyUser(void* server, IVMSDataUSR* user)
{
    Call call("ZyCModifyUser",
              QStringLiteral("%1, %2").arg(handleText(server), user ? text(user->GetName().GetText()) : QStringLiteral("null")));
    if (call.scripted())
        return call.code();
    State& s = call.s;
    Session* session = call.session(server);
    if (!session)
        return ZYC_ERR_HANDLE;
    if (!user)
        return ZYC_ERR_PARAM;
    // A non-zero ID decides alone; the name is used only when the ID is 0.
    QJsonObject target = user->GetID() ? s.site.FindUserByID(user->GetID())
                                       : s.site.FindUser(user->GetName().ToQString());
    if (target.isEmpty())
        return ZYC_ERR_NO_USER;

    // Read as a double because toInt would fall back to 0 for IDs above the int range. For one's
    // own record only the password is taken over; a changed account type or rights are ignored.
    const bool self = static_cast<unsigned int>(target.value(QLatin1String("id")).toDouble()) == session->userId;
    const int actorType = session->user->GetAccountType();
    if (!self) {
        // Lower numbers are the higher account types.
        const int targetType = target.value(QLatin1String("accountType")).toInt(IVMSDataUSR::AccountOperator);
        // An actor of type 1 may not touch a user of type 0, nor raise a user of type 2 to type 0,
        // but may edit or appoint another of type 1. A target without a stored type counts as an
        // operator.
        if (!isAdministrator(actorType) || targetType < actorType || user->GetAccountType() < actorType)
            return ZYC_ERR_DENIED;
        target.insert(QStringLiteral("accountType"), user->GetAccountType());
        QJsonArray authority;
        for (const UserAuthority& right : user->GetAuthority())
            authority.append(right.code);
        // Replaces the stored rights as a whole: an empty list removes them all.
        target.insert(QStringLiteral("authority"), authority);
    }
    const CZyString password = user->GetPwd();
    // An empty password means keep the old one. A new one is hashed with the iteration count of
    // the hash it replaces.
    if (!password.IsEmpty()) {
        const QString old = target.value(QLatin1String("passwordHash")).toString();
        target.insert(QStringLiteral("passwordHash"),
                      ZyCSiteFile::HashPassword(QByteArray(password.GetText()), iterationsOf(old)));
    }

    // The change is made on a copy and saved before the copy becomes the current site, so a
    // refused record or a failed write leaves the site in memory unchanged.
    ZyCSiteFile changed = s.site;
    if (!changed.PutUser(target))
        return ZYC_ERR_PARAM;
    if (!s.loaded || !changed.Save(s.loadedPath))
        return ZYC_ERR_SITE;
    s.site = changed;
    noteLoaded(s, s.loadedPath);
    // Keeps the session's own record in step with the password just saved, as ZyCGetLoginUser
    // copies from it.
    if (self && !password.IsEmpty())
        session->user->SetPwd(password.GetText());
    return ZYC_OK;
}
