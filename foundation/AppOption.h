// The base of the client's configuration records. Each record keeps its
// fields in one group of "PageConfig.ini" in the application folder, reads
// them with Load, writes them with Save, and tells the observers of the
// configuration holder (ZyCConfiguration) about it.
#pragma once

#include "foundation/BrennixExport.h"

namespace ZyC {

// Threads: a record is a plain value, used by one thread at a time. Loads
// and saves of any records may run on several threads: the file is read and
// written by one of them at a time, and each record addresses its keys with
// their full group, so interleaved calls never touch the wrong group.
class BRENNIX_EXPORT AppOption
{
public:
    // Writes the record to its group, flushes the file, then reports an
    // update (code 2) through the holder. 0, or -1 when the file could not
    // be written or could not be read before (nothing is reported then).
    // The base writes nothing.
    virtual int Save();
    // Reads the record from its group, or from the installation's defaults
    // group when fromDefaults is true, then reports a load (code 1). A
    // missing file reads as all defaults. -1 when the file could not be
    // read: one that cannot be opened leaves the record as it was and
    // reports nothing; one with lines that cannot be parsed gives what could
    // be read (and reports it). The base reads nothing.
    virtual int Load(bool fromDefaults);

    virtual ~AppOption();

protected:
    AppOption() = default;
    AppOption(const AppOption&) = default;
    AppOption& operator=(const AppOption&) = default;
};

} // namespace ZyC
