// Naming, opening, closing and the existence tests of a file stream.
#include "dvl/errors/except_msg.h"
#include "dvl/io/stream.h"
#include "dvl/io/stream_file.h"

#include <cerrno>
#include <cstdint>
#include <sys/stat.h>

namespace dvl {
namespace {

constexpr int ModeRead = 4;
constexpr int ModeReadWrite = 6;

// The name made absolute; an empty name stays empty (a temporary file).
void setName(Value &name, Blob &given) {
  name.assign(given);
  name.unselect();
  if (!name.isEmpty()) {
    name.normalizePath();
    name.unselect();
  }
}

// A directory is not a file to read: POSIX lets it pass the access test and
// even opens it, and reading it then fails half-way. It reads as a file that
// cannot be opened, as it does on Windows.
bool isDirectory(const std::string &path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

Stream::Stream(Blob &name, int32_t pieceSize, int32_t commitThreshold)
    : threshold(commitThreshold), piece(pieceSize < 1 ? 1 : pieceSize) {
  setName(fullName, name);
  resetState();
}

Stream::Stream(const char *name, int32_t pieceSize, int32_t commitThreshold)
    : threshold(commitThreshold), piece(pieceSize < 1 ? 1 : pieceSize) {
  Value given(name);
  setName(fullName, given);
  resetState();
}

// A temporary file vanishes when it is closed: writing its pending edits
// out first would only cost time and could only fail.
Stream::~Stream() {
  if (file != nullptr && !fullName.isEmpty())
    flush();
  close();
}

Stream &Stream::reopen(Blob &newName) {
  if (file != nullptr && !fullName.isEmpty())
    flush();
  close();
  setName(fullName, newName);
  return *this;
}

Stream &Stream::reopen(const char *newName) {
  Value given(newName);
  return reopen(given);
}

Value Stream::fileName() {
  return Value(fullName);
}

std::string Stream::path() const {
  return std::string(reinterpret_cast<const char *>(fullName.data()), fullName.size);
}

std::string Stream::replacementPath() const {
  return path() + "(new)";
}

void Stream::fail(const char *operation) {
  fail(operation, errno);
}

void Stream::fail(const char *operation, int errorNumber) {
  Value text(operation);
  errno = errorNumber;
  throwError(fullName, text);
}

void Stream::deleteEdits() noexcept {
  while (firstEdit != nullptr) {
    StreamEdit *next = firstEdit->next;
    delete firstEdit;
    firstEdit = next;
  }
  lastEdit = currentEdit = nullptr;
  editCount = 0;
}

void Stream::resetState() noexcept {
  deleteEdits();
  selBegin = selEnd = -1;
  file = nullptr;
  readOnly = false;
  diskLen = logicalLen = readPos = editOffset = 0;
  filePos = 0;
  seekNeeded = true;
  positioned = false;
  bufferLoaded = false;
  tag = Text;
}

void Stream::close() {
  deleteEdits();
  if (file != nullptr)
    std::fclose(file); // everything written was flushed when it was written
  resetState();
}

void Stream::adopt(std::FILE *f, bool measure) {
  file = f;
  filePos = 0;
  seekNeeded = true;
  forgetReading();
  diskLen = logicalLen = 0;
  if (!measure)
    return;
  detail::FileOffset end = 0;
  if (!detail::seekFileEnd(f, &end)) {
    int error = errno;
    close();
    fail("STREAM open", error);
  }
  // Offsets are 32-bit: a longer file would be read with wrapped offsets.
  if (end > INT32_MAX) {
    close();
    fail("STREAM open", EFBIG);
  }
  diskLen = logicalLen = int32_t(end);
  filePos = end;
  seekNeeded = false;
}

void Stream::openForReading() {
  if (fullName.isEmpty() || isDirectory(path()))
    return;
  std::FILE *f = detail::openFile(path(), "rb");
  if (f == nullptr) {
    // A missing or forbidden file reads as empty.
    if (errno == ENOENT || errno == EACCES)
      return;
    fail("STREAM open");
  }
  adopt(f, true);
  readOnly = true;
}

void Stream::ensureOpen() {
  if (file == nullptr)
    openForReading();
}

void Stream::openForUpdate() {
  if (file != nullptr) {
    if (readOnly)
      reopenForUpdate();
    return;
  }
  if (fullName.isEmpty()) {
    std::FILE *f = detail::openTemporaryFile();
    if (f == nullptr)
      fail("STREAM open");
    adopt(f, false);
    readOnly = false;
    return;
  }
  std::FILE *f = detail::openFile(path(), "r+b");
  if (f != nullptr) {
    adopt(f, true);
    readOnly = false;
    return;
  }
  // Only a missing file is created: "w+b" would empty a file that exists
  // but refused reading and writing.
  if (errno != ENOENT)
    fail("STREAM open");
  if (!makeDirectories(fullName))
    fail("STREAM open");
  f = detail::openFile(path(), "w+b");
  if (f == nullptr)
    fail("STREAM open");
  adopt(f, false);
  readOnly = false;
}

void Stream::reopenForUpdate() {
  if (file == nullptr) {
    openForUpdate();
    return;
  }
  if (!readOnly)
    return;
  // Opened beside the reading file first, so that a failure leaves the
  // stream as it was instead of without a file.
  std::FILE *f = detail::openFile(path(), "r+b");
  if (f == nullptr)
    fail("STREAM open");
  std::fclose(file);
  file = f;
  readOnly = false;
  seekNeeded = true;
  forgetReading();
}

void Stream::recreate() {
  close();
  std::FILE *f = nullptr;
  if (fullName.isEmpty()) {
    f = detail::openTemporaryFile();
  } else {
    if (!makeDirectories(fullName))
      fail("STREAM open");
    f = detail::openFile(path(), "w+b");
  }
  if (f == nullptr)
    fail("STREAM open");
  adopt(f, false);
  readOnly = false;
}

bool Stream::isReadable() {
  if (file != nullptr)
    return true;
  if (fullName.isEmpty())
    return false;
  if (detail::accessFile(path(), ModeRead) == 0)
    return !isDirectory(path());
  if (errno == ENOENT || errno == EACCES)
    return false;
  fail("STREAM exists");
}

bool Stream::isWritable() {
  if (file != nullptr)
    return true;
  if (fullName.isEmpty())
    return false;
  if (detail::accessFile(path(), ModeReadWrite) == 0)
    return !isDirectory(path());
  if (errno == ENOENT || errno == EACCES)
    return false;
  fail("STREAM exists");
}

void Stream::clear() {
  close();
  if (!fullName.isEmpty())
    detail::removeFile(path());
}

} // namespace dvl
