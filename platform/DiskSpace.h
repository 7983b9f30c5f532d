// Free space of the volume that holds a path, the Linux counterpart of the
// drive-root query of Windows.
#pragma once

#include <QString>

namespace Platform {

// Total free bytes (also those reserved for the superuser) of the volume
// holding path, or of its nearest existing parent folder; -1 when the volume
// cannot be queried.
qint64 freeDiskBytes(const QString& path);

} // namespace Platform
