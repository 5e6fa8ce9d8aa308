// The file services of a stream over the C runtime, with the few places
// where Windows and POSIX differ.
#include "dvl/io/stream_file.h"

#include <cerrno>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <direct.h>
#include <io.h>
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace dvl::detail {
namespace {

bool hasZeroByte(const std::string &path) {
  return path.find('\0') != std::string::npos;
}

#ifdef _WIN32
// The errno that the C runtime would give for a failure of the Windows API.
int errnoFor(DWORD error) {
  switch (error) {
  case ERROR_FILE_NOT_FOUND:
  case ERROR_PATH_NOT_FOUND:
    return ENOENT;
  case ERROR_ACCESS_DENIED:
  case ERROR_SHARING_VIOLATION:
  case ERROR_LOCK_VIOLATION:
  case ERROR_CURRENT_DIRECTORY:
    return EACCES;
  case ERROR_NOT_SAME_DEVICE:
    return EXDEV;
  case ERROR_DISK_FULL:
  case ERROR_HANDLE_DISK_FULL:
    return ENOSPC;
  case ERROR_ALREADY_EXISTS:
  case ERROR_FILE_EXISTS:
    return EEXIST;
  default:
    return EIO;
  }
}
#endif

} // namespace

std::FILE *openFile(const std::string &path, const char *mode) {
  if (hasZeroByte(path)) {
    errno = EINVAL;
    return nullptr;
  }
  return std::fopen(path.c_str(), mode);
}

std::FILE *openTemporaryFile() {
#ifdef _WIN32
  // The C runtime's tmpfile creates its file in the root of the current
  // drive, where an ordinary user may not write: use the user's temporary
  // directory, and let the runtime delete the file when it is closed ("D").
  char directory[MAX_PATH + 1];
  char name[MAX_PATH + 1];
  DWORD n = GetTempPathA(sizeof directory, directory);
  if (n == 0 || n > MAX_PATH || GetTempFileNameA(directory, "dvl", 0, name) == 0) {
    errno = errnoFor(GetLastError());
    return nullptr;
  }
  std::FILE *f = std::fopen(name, "w+bD");
  if (f == nullptr) {
    int error = errno;
    DeleteFileA(name);
    errno = error;
  }
  return f;
#else
  return std::tmpfile();
#endif
}

bool seekFile(std::FILE *f, FileOffset position) {
#ifdef _WIN32
  return _fseeki64(f, position, SEEK_SET) == 0;
#else
  return fseeko(f, off_t(position), SEEK_SET) == 0;
#endif
}

bool seekFileEnd(std::FILE *f, FileOffset *end) {
#ifdef _WIN32
  if (_fseeki64(f, 0, SEEK_END) != 0)
    return false;
  *end = _ftelli64(f);
#else
  if (fseeko(f, 0, SEEK_END) != 0)
    return false;
  *end = ftello(f);
#endif
  return *end >= 0 && !std::ferror(f);
}

bool syncFile(std::FILE *f) {
  if (std::fflush(f) != 0)
    return false;
#ifdef _WIN32
  return _commit(_fileno(f)) == 0;
#else
  // Some files (pipes, some special files) cannot be synchronised; that is
  // no failure of the data written.
  return fsync(fileno(f)) == 0 || errno == EINVAL || errno == ENOTSUP;
#endif
}

bool replaceFile(const std::string &from, const std::string &to) {
  if (hasZeroByte(from) || hasZeroByte(to)) {
    errno = EINVAL;
    return false;
  }
#ifdef _WIN32
  if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return true;
  errno = errnoFor(GetLastError());
  return false;
#else
  // rename replaces an existing target atomically.
  return std::rename(from.c_str(), to.c_str()) == 0;
#endif
}

int accessFile(const std::string &path, int mode) {
  if (hasZeroByte(path)) {
    errno = EINVAL;
    return -1;
  }
#ifdef _WIN32
  return _access(path.c_str(), mode);
#else
  return access(path.c_str(), mode);
#endif
}

int makeDirectory(const std::string &path) {
  if (hasZeroByte(path)) {
    errno = EINVAL;
    return -1;
  }
#ifdef _WIN32
  return _mkdir(path.c_str());
#else
  return mkdir(path.c_str(), 0777);
#endif
}

int removeFile(const std::string &path) {
  if (hasZeroByte(path)) {
    errno = EINVAL;
    return -1;
  }
  return std::remove(path.c_str());
}

} // namespace dvl::detail
