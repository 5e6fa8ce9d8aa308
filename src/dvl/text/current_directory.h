// Where currentDirectory and driveDirectory get their directories from. The
// library asks the C runtime; a test installs its own provider so that path
// normalisation can be checked against a fixed directory, such as the
// Windows-style 'C:\work\dir', on every platform.
#ifndef DVL_TEXT_CURRENT_DIRECTORY_H
#define DVL_TEXT_CURRENT_DIRECTORY_H

#include "dvl/core/value.h"

namespace dvl::detail {

// drive: 0 for the process's current directory, 1 for drive A, 2 for B, ...
// Returns the directory as the platform spells it ('\' allowed; the callers
// turn it into '/'), empty when it cannot be determined.
using DirectoryProvider = Value (*)(int drive);

// Installs provider; nullptr puts the platform's own back.
void setDirectoryProvider(DirectoryProvider provider);

// The platform's provider. Raises "MainMemory" / "getcwd" when the C runtime
// runs out of memory. POSIX has no drives: there every drive's directory is
// the process's current directory.
Value platformDirectory(int drive);

} // namespace dvl::detail

#endif
