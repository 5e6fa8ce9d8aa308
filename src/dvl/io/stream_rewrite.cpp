// Rewriting a stream's file: the new content is written into a replacement
// file, synchronised to the disk, and only then put in the place of the old
// file, in one step. A failure or a crash at any moment leaves the old file
// intact under its name; when the final replacement fails, both files stay.
#include "dvl/io/stream.h"
#include "dvl/io/stream_file.h"

#include <cerrno>

namespace dvl {

std::FILE *Stream::openReplacement() {
  std::FILE *out =
      fullName.isEmpty() ? detail::openTemporaryFile() : detail::openFile(replacementPath(), "w+b");
  if (out == nullptr)
    fail("STREAM open");
  return out;
}

int64_t Stream::copyLogical(std::FILE *to, int32_t from, int32_t until, const char *operation) {
  int64_t written = 0;
  if (from >= until)
    return 0;
  positionAt(from);
  while (readPos < until && loadPiece(false)) {
    int32_t past = readPos - until;
    uint32_t n = size - uint32_t(past > 0 ? past : 0);
    writeBytes(to, data(), n, operation);
    written += n;
  }
  return written;
}

void Stream::discardReplacement(std::FILE *replacement) noexcept {
  int error = errno;
  std::fclose(replacement);
  if (!fullName.isEmpty())
    detail::removeFile(replacementPath());
  errno = error;
}

void Stream::commitReplacement(std::FILE *replacement, const char *operation) {
  if (fullName.isEmpty()) {
    // A temporary file has no name to take: it simply becomes the file.
    close();
    adopt(replacement, true);
    readOnly = false;
    return;
  }
  // The old file is closed first: Windows does not replace an open file.
  close();
  if (std::fclose(replacement) != 0) {
    int error = errno;
    detail::removeFile(replacementPath());
    fail(operation, error);
  }
  if (!detail::replaceFile(replacementPath(), path()))
    fail(operation);
}

} // namespace dvl
