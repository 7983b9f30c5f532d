// The simulated site that the client library serves: its server address,
// lock-out rule, devices with channels and alarm inputs, groups, views, maps
// and users, read from a JSON site file. The session code and the site-user
// tool read and change it through this class.
#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include "sdk/varevover/VarevoverExport.h"

class IVMSData;
class IVMSList;
class IVMSDataUSR;

// A file is refused when read (Load, SetDocument) unless it keeps to these
// rules, so no value of it can overflow, wrap or confuse one record with
// another later:
// - every device, channel, alarm input, group, view, map, map node and user
//   has an "id" that is a whole number from 1 to 4294967295, unique among its
//   kind (channels, alarm inputs and map nodes across the whole site), and no
//   two users share a name;
// - "server": "port" is 1 to 65535; "lockout": "attempts" is 1 to
//   MaxLockAttempts and each of "durations" 0 to MaxLockSeconds, whole numbers;
// - a view's "columns" and "rows" are at least 1 and give at most
//   MaxViewCells positions; its "cells" ([column, row, width, height]) lie
//   inside them, at most MaxViewCells of them;
// - the lists named above are lists, their entries objects.
//
// Users keep no password, only "passwordHash":
// "pbkdf2-sha256$<iterations>$<salt, Base64>$<key, Base64>" (PBKDF2 with
// HMAC-SHA-256 over the UTF-8 password, 16 random salt bytes, 32-byte key).
// Records made from the file never carry a hash or a password.
//
// Threads: a plain value; one thread at a time.
class VAREVOVER_EXPORT ZyCSiteFile
{
public:
    static constexpr int DefaultIterations = 100000;
    // Hashes with more iterations are refused, so a login stays bounded in time.
    static constexpr int MaxIterations = 600000;
    static constexpr int MaxLockAttempts = 100;
    static constexpr qint64 MaxLockSeconds = 7 * 24 * 3600; // a week
    // The video grid's own limit of cells in one layout.
    static constexpr int MaxViewCells = 128;

    // false (with a reason in error) for a missing file, one that is not a
    // JSON object or one that breaks the rules above; the content is then
    // left as it was.
    bool Load(const QString& path, QString* error = nullptr);
    // The same for the file's text.
    bool LoadData(const QByteArray& json, QString* error = nullptr);
    // Written whole through a temporary file, so a failed save leaves the old
    // file. A file that exists keeps its mode and owner; one that nobody may
    // write (no write bit in its mode) is refused, also for root.
    bool Save(const QString& path, QString* error = nullptr) const;
    const QJsonObject& Document() const { return m_document; }
    // false (and nothing changed) for a document that breaks the rules above.
    bool SetDocument(const QJsonObject& document, QString* error = nullptr);
    // Whether a document keeps to the rules above; error says where not.
    static bool Check(const QJsonObject& document, QString* error = nullptr);

    // The address the session answers at ("server": {"host", "port"}).
    QString Host() const;
    int Port() const;
    // Failed logins in a row that start a lock-out ("lockout": {"attempts"}, 3).
    int LockAttempts() const;
    // Length of lock-out step 1 to 3 in ms ("lockout": {"durations"} in
    // seconds; 300, 900, 3600). Steps past the list take its last entry.
    qint64 LockDuration(int step) const;

    // Users as stored; an empty object when there is none.
    QList<QJsonObject> Users() const;
    QJsonObject FindUser(const QString& name) const;
    QJsonObject FindUserByID(unsigned int id) const;
    // Adds the user or replaces the one with the same id (or, without an id,
    // the same name); a new user without an id gets the id after the highest.
    // Returns the user's id; 0, and nothing changed, for a user without a
    // name, with an id that is no valid id, or when the ids are used up.
    unsigned int PutUser(QJsonObject user);
    // The user record of a stored user (no password).
    static IVMSDataUSR* CreateUser(const QJsonObject& user);

    static QString HashPassword(const QByteArray& passwordUtf8, int iterations = DefaultIterations);
    // Constant-time comparison; false for a malformed hash.
    static bool VerifyPassword(const QString& hash, const QByteArray& passwordUtf8);

    // A new record (one reference for the caller) of that type and id: device
    // 257, device channel 258, device alarm input 259, group 769 (with its
    // items), user 1025, view 2562, map 3073, map node 3074. Null if none.
    IVMSData* CreateRecord(unsigned int type, unsigned int id) const;
    // Appends every record of the type, in file order; -1 for a type above.
    int ListRecords(unsigned int type, IVMSList* list) const;
    // Appends the device's channels (258) or alarm inputs (259); -1 when there
    // is no such device or type.
    int ListDeviceItems(unsigned int deviceId, unsigned int type, IVMSList* list) const;

private:
    QJsonObject m_document;
};
