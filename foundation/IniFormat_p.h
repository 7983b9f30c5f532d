// The INI files of the library, read and written by the library itself as a
// QSettings format, in the spelling of Qt's INI format (sections, escaped
// keys, quoted and escaped values, lists at unquoted commas), so that files
// written by either read in both. Where it differs from Qt's own INI format,
// and why:
// - every value is text. Qt turns "@Variant(...)" and "@DateTime(...)"
//   values into objects through QDataStream, and a crafted one makes it ask
//   for an impossible allocation; here they stay the text they are. Only the
//   forms Qt writes for plain values are read as such: "@@" (a text that
//   starts with "@"), "@String(...)" (one holding a zero character),
//   "@Invalid()" (no value) and "@ByteArray(...)";
// - a key written in several letter cases reads as its last spelling in the
//   file (the earlier ones go at the next rewrite);
// - a rewrite keeps every line it does not change as it stood, byte for
//   byte: comments, blank lines, lines it cannot read and the order of the
//   keys. A changed value stays where its key stands; a new key goes after
//   the last key of its section, a new section to the end of the file;
// - keys are read as UTF-8, also where a hand-written key is not escaped.
// Files are UTF-8; a byte-order mark is kept. Internal to the library.
#pragma once

#include "foundation/BrennixExport.h"

#include <QByteArray>
#include <QSettings>

namespace Brennix {

// The QSettings format, registered on first use (any thread).
BRENNIX_EXPORT QSettings::Format iniFormat();

// The settings an INI text holds, keys as "group/key".
BRENNIX_EXPORT QSettings::SettingsMap parseIni(const QByteArray& text);

// original rewritten into out to hold exactly the settings of map: parseIni
// of the result gives map (its values as text), and original comes back
// byte for byte when map is what it holds and no key is said in it twice.
// false, and out untouched, when the file cannot hold them so: when a last
// line left open inside quotes would take in what is added after it, or
// map holds one key in two spellings.
BRENNIX_EXPORT bool rewriteIni(const QByteArray& original, const QSettings::SettingsMap& map, QByteArray* out);

// Whether two values read back as the same text from a file of this format.
BRENNIX_EXPORT bool sameIniValue(const QVariant& a, const QVariant& b);

} // namespace Brennix
