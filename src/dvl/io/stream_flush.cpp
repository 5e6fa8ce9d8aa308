// Writing a stream's changes out: flush commits the pending edits, and the
// store (the changed hook) makes an assigned value the file's content.
#include "dvl/io/stream.h"
#include "dvl/io/stream_file.h"
#include "dvl/io/stream_selection.h"

#include <cerrno>

namespace dvl {

void Stream::flush() {
  if (editCount == 0) {
    if (file != nullptr && !readOnly && std::fflush(file) != 0)
      fail("STREAM write");
    return;
  }
  const char *operation = fullName.isEmpty() ? "STREAM flush" : "STREAM write";
  std::FILE *out = openReplacement();
  try {
    copyLogical(out, 0, logicalLen, operation);
    if (!detail::syncFile(out))
      fail(operation);
  } catch (...) {
    discardReplacement(out);
    throw;
  }
  // The content does not change, so neither does the selection: a caret
  // inside the file stays where it was for the next replacement.
  int32_t begin = selBegin;
  int32_t end = selEnd;
  commitReplacement(out, operation);
  selBegin = begin;
  selEnd = end;
}

void Stream::changed() {
  // The storage holds the assigned value; its text becomes the file.
  if (tag != Text)
    toText();
  recreate();
  writeBytes(file, data(), size, "STREAM write");
  if (std::fflush(file) != 0)
    fail("STREAM write");
  diskLen = logicalLen = int32_t(size);
  filePos = diskLen;
  seekForRead(0);
}

Stream &Stream::operator=(const Stream &other) {
  return *this = static_cast<const Blob &>(other);
}

Stream &Stream::operator=(const Blob &other) {
  if (&other == this)
    return *this;
  auto *view = dynamic_cast<const StreamSelection *>(&other);
  if (view != nullptr && &view->stream() == this) {
    // The view reads through the buffer that the assignment fills.
    Value copy(other);
    assignNotify(copy);
    return *this;
  }
  assignNotify(other);
  return *this;
}

Stream &Stream::operator=(bool b) {
  Blob::operator=(b);
  return *this;
}

Stream &Stream::operator=(int n) {
  Blob::operator=(n);
  return *this;
}

Stream &Stream::operator=(double x) {
  Blob::operator=(x);
  return *this;
}

Stream &Stream::operator=(const char *s) {
  Blob::operator=(s);
  return *this;
}

} // namespace dvl
