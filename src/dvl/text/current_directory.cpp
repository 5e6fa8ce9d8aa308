// The process's current working directory and the current directory of a
// drive, with '/' as the separator whatever the platform writes.
#include "dvl/text/current_directory.h"

#include "dvl/errors/except_msg.h"

#include <cerrno>
#include <new>
#include <vector>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <direct.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace dvl {
namespace detail {
namespace {

DirectoryProvider installedProvider = nullptr;

// Beyond this a directory name is not worth holding.
constexpr size_t maxDirectoryBytes = size_t(1) << 20;

Value emptyText() {
  Value v;
  v.setText(nullptr, 0);
  return v;
}

[[noreturn]] void outOfMemory() {
  errno = ENOMEM;
  throwError("MainMemory", "getcwd");
}

// Asks the C runtime, growing the buffer while the name does not fit.
Value askRuntime(int drive) {
  std::vector<char> buffer;
  size_t size = 512;
  for (;;) {
    try {
      buffer.resize(size);
    } catch (const std::bad_alloc &) {
      outOfMemory();
    }
    errno = 0;
#ifdef _WIN32
    char *got =
        drive == 0 ? _getcwd(buffer.data(), int(size)) : _getdcwd(drive, buffer.data(), int(size));
#else
    (void)drive;
    char *got = getcwd(buffer.data(), size);
#endif
    if (got != nullptr)
      return Value(buffer.data());
    if (errno == ERANGE && size < maxDirectoryBytes) {
      size *= 2;
      continue;
    }
    if (errno == ENOMEM)
      outOfMemory();
    return emptyText();
  }
}

DirectoryProvider provider() {
  return installedProvider != nullptr ? installedProvider : platformDirectory;
}

Value withForwardSlashes(Value dir) {
  int32_t n = dir.length();
  Value out;
  unsigned char *p = out.reserve(uint32_t(n < 0 ? 0 : n));
  const unsigned char *src = dir.data();
  for (int32_t i = 0; i < n; ++i)
    p[i] = src[i] == '\\' ? '/' : src[i];
  out.size = uint32_t(n < 0 ? 0 : n);
  out.tag = Text;
  return out;
}

} // namespace

void setDirectoryProvider(DirectoryProvider p) {
  installedProvider = p;
}

Value platformDirectory(int drive) {
#ifdef _WIN32
  // The C runtime treats a drive that does not exist as an invalid
  // parameter (which may end the process), so ask only for drives present.
  if (drive != 0) {
    if (drive < 1 || drive > 26 || (GetLogicalDrives() & (DWORD(1) << (drive - 1))) == 0)
      return emptyText();
  }
#endif
  return askRuntime(drive);
}

} // namespace detail

Value currentDirectory() {
  return detail::withForwardSlashes(detail::provider()(0));
}

Value driveDirectory(Blob &drive) {
  int32_t n = drive.length();
  if (n <= 0)
    return currentDirectory();
  unsigned char c = drive.data()[0];
  if (c >= 'a' && c <= 'z')
    c = static_cast<unsigned char>(c - 'a' + 'A');
  if (c < 'A' || c > 'Z')
    return detail::emptyText(); // names no drive
  return detail::withForwardSlashes(detail::provider()(c - 'A' + 1));
}

} // namespace dvl
