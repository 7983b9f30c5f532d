// The client library: the session with the management server and the
// queries the client makes of it (devices, channels, alarm inputs, groups,
// views, maps, the logged-in user, password changes).
//
// There is no management server here: the library serves a simulated site,
// read from a JSON site file (see ZyCSiteFile.h and
// examples/democlient/demo-site.json), in-process. The file is, in order of
// precedence, the one given to ZyCSetSiteFile, the one named by the
// environment variable ZYC_SITE_FILE, or "demo-site.json" in the
// application's folder. It is read at each ZyCCreateServer whose file has
// changed since it was last read.
//
// Opening a session against the demo site:
//   void* server = nullptr;
//   if (ZyCCreateServer(&server, "http://127.0.0.1:9000/longpolling", "admin", password, 0) == 0) {
//       ZyCEnableLongSession(server, 1);
//       IVMSList* devices = IVMSList::CreateObject();
//       ZyCGetVMSObjectList(server, VMS_TYPE_DEVICE, devices);
//       ...
//       devices->Release();
//       ZyCDestroyServer(server);
//   }
#pragma once

#include "sdk/varevover/VarevoverExport.h"

class IVMSData;
class IVMSDataCHN;
class IVMSDataDEV;
class IVMSDataUSR;
class IVMSList;

// Result codes: 0 success, otherwise one of these.
enum ZyCResult : int {
    ZYC_OK = 0,
    ZYC_ERR_ALREADY_LOGGED = -57,                      // the user has a session open
    ZYC_ERR_PARAM = static_cast<int>(0x80000003),      // a null or invalid argument
    ZYC_ERR_HANDLE = static_cast<int>(0x80000006),     // no such session (closed or never opened)
    ZYC_ERR_CONNECT = static_cast<int>(0x80010001),    // nothing answers at that address
    ZYC_ERR_SITE = static_cast<int>(0x80010003),       // the site file cannot be read or written
    ZYC_ERR_NO_USER = static_cast<int>(0x80020001),    // no such user
    ZYC_ERR_PASSWORD = static_cast<int>(0x80020004),   // wrong password
    ZYC_ERR_LOCKED_1 = static_cast<int>(0x80020007),   // locked out, step 1 (5 minutes by default)
    ZYC_ERR_DISABLED = static_cast<int>(0x80020008),   // the user is disabled
    ZYC_ERR_LOCKED_2 = static_cast<int>(0x80020064),   // locked out, step 2 (15 minutes)
    ZYC_ERR_LOCKED_3 = static_cast<int>(0x80020065),   // locked out, step 3 (60 minutes)
    ZYC_ERR_DENIED = static_cast<int>(0x80020010),     // the session's user may not do that
    ZYC_ERR_NOT_FOUND = static_cast<int>(0x80020100),  // no record of that id
};

// Every call returns within a bounded time (no network, no event loop) and
// may be called from any thread (one internal lock).
//
// Records handed out are new objects: ZyCGetVMSObject gives one reference
// to the caller; the list calls append records to the caller's list, which
// takes its own references. Records carry no password and no password hash,
// except the logged-in user's own record from ZyCGetLoginUser.

// Chooses the site file (null or "": back to the environment / default).
// 0, or ZYC_ERR_SITE when the file cannot be read.
extern "C" VAREVOVER_EXPORT int ZyCSetSiteFile(const char* path);

// Opens a session at url ("http://host:port/longpolling" with the host and
// port that the site file declares; anything else gives ZYC_ERR_CONNECT) for
// user with password (UTF-8, plain). On success *handle is the session.
// Failed logins of a user in a row (the site's "lockout" attempts, 3 by
// default) lock the user out, for longer at each step (ZYC_ERR_LOCKED_1 to
// _3); while locked, every login of that user gives the step's code. A
// successful login ends the count and the steps. flags: 0.
extern "C" VAREVOVER_EXPORT int ZyCCreateServer(void** handle, const char* url, const char* user,
                                                const char* password, int flags);
// Keeps the session open without polling (the demo has nothing to poll).
extern "C" VAREVOVER_EXPORT int ZyCEnableLongSession(void* server, int enable);
// Ends the session; the handle is invalid afterwards.
extern "C" VAREVOVER_EXPORT int ZyCDestroyServer(void* server);

// The record of that type and id: 257 device, 258 device video channel, 259
// device alarm input, 769 group (with its items), 2562 view, 3073 map, 3074
// map node, 1025 user (the session's own user, or any for an administrator).
// One reference for the caller; null when there is none.
extern "C" VAREVOVER_EXPORT IVMSData* ZyCGetVMSObject(void* server, unsigned int type, unsigned int id);
// Appends every record of a type (257, 769, 2562, 3073, 3074; 1025 as above).
extern "C" VAREVOVER_EXPORT int ZyCGetVMSObjectList(void* server, unsigned int type, IVMSList* list);
// Fills the caller's record with the device / device channel of that id.
extern "C" VAREVOVER_EXPORT int ZyCGetDev(void* server, unsigned int id, IVMSDataDEV* device);
extern "C" VAREVOVER_EXPORT int ZyCGetChn(void* server, unsigned int id, IVMSDataCHN* channel);
// Appends the device's video channels / alarm inputs, in device order.
extern "C" VAREVOVER_EXPORT int ZyCGetVideoChnList(void* server, unsigned int deviceId, IVMSList* list);
extern "C" VAREVOVER_EXPORT int ZyCGetAlarmInList(void* server, unsigned int deviceId, IVMSList* list);

// Fills the caller's record with the session's user: id, name, account type,
// authority list, login time and the password given at login (kept in memory
// only, for the lock check and the password change).
extern "C" VAREVOVER_EXPORT int ZyCGetLoginUser(void* server, IVMSDataUSR* user);
// Changes the user of user's id (or, with id 0, of its name): a non-empty
// password of the record becomes the new password (stored hashed in the site
// file). Users change their own password; only a super user or
// administrator (account type 1 or 2) changes other users, and their account
// type and authority list, and never a user of a higher type than their own
// nor to a higher type than their own (ZYC_ERR_DENIED).
extern "C" VAREVOVER_EXPORT int ZyCModifyUser(void* server, IVMSDataUSR* user);
