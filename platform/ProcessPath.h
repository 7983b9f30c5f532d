// Where the running executable lives, read from the kernel. The application
// folder must be known before Qt's application object exists, because a
// library linked normally is loaded before main().
#pragma once

#include <QString>

namespace Platform {

// Absolute path of the running executable, empty when it cannot be read.
QString executablePath();

// Folder of the running executable without a trailing separator, empty when
// it cannot be read.
QString executableFolder();

} // namespace Platform
