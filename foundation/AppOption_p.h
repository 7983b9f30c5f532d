// Reading and writing one record's group of "PageConfig.ini", shared by the
// configuration records.
#pragma once

#include <QString>
#include <QVariant>

#include <initializer_list>
#include <memory>
#include <mutex>

class IniSettings;

namespace ZyC {
namespace ConfigFile {

// Every read and write of the file opens it afresh: a settings object kept
// open would keep reporting an error once one write has failed, and would
// not see the file edited by hand. The process-wide lock of the file is held
// from construction to finish() (or destruction); the holder is told only
// after it has been released, so its observers may load and save records.

class Reader
{
public:
    explicit Reader(const QString& group);
    ~Reader();

    // False when the file exists but cannot be opened: nothing can be read.
    bool readable() const { return m_readable; }

    bool has(const char* key) const;
    QString text(const char* key) const;
    QString text(const QString& key) const;
    // The stored number; fallback when absent or not a number.
    int number(const char* key, int fallback) const;
    unsigned int unsignedNumber(const char* key, unsigned int fallback) const;
    bool flag(const char* key, bool fallback) const;
    // The stored text compared with each code's decimal text in turn ("03"
    // matches no code); fallback when none matches or the key is absent.
    int code(const char* key, std::initializer_list<int> codes, int fallback) const;

    // Releases the file and, when it was read without trouble, reports a
    // load through the holder. 0, or -1.
    int finish();

private:
    QString key(const QString& name) const;

    std::unique_lock<std::mutex> m_lock;
    std::unique_ptr<IniSettings> m_ini;
    QString m_group;
    bool m_readable = true;
};

class Writer
{
public:
    // Creates the file readable by its owner only when it does not exist.
    explicit Writer(const QString& group);
    ~Writer();

    // Each write goes to the file at once; after one has failed the rest
    // are skipped.
    void write(const char* key, const QVariant& value);
    void write(const QString& key, const QVariant& value);

    // Releases the file and, when every write reached it, reports an update
    // through the holder. 0, or -1.
    int finish();

private:
    std::unique_lock<std::mutex> m_lock;
    std::unique_ptr<IniSettings> m_ini;
    QString m_group;
    bool m_ok = true;
};

// The holder's report of code 1 (loaded) or 2 (updated); the holder is made
// and loaded first when there is none.
void report(unsigned int code);

enum : unsigned int { Loaded = 1, Updated = 2 };

} // namespace ConfigFile
} // namespace ZyC
