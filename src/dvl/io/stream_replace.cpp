// Replacing a stream's selection. The new text lands in place of
// [begin, end) and the caret follows it. Depending on the source and on the
// pending edits, the bytes go straight into the file (an append, or an
// overwrite of the same size), into the pending edits, or the whole file is
// rewritten through a replacement file.
#include "dvl/io/stream.h"
#include "dvl/io/stream_file.h"
#include "dvl/io/stream_selection.h"

#include <cerrno>
#include <cstdint>

namespace dvl {
namespace {

// The source's exact length when it is known without reading it; -1
// otherwise (a value of another kind may count only its first piece).
int64_t knownLength(Blob &source) {
  if (auto *stream = dynamic_cast<Stream *>(&source))
    return stream->totalLength();
  if (auto *view = dynamic_cast<StreamSelection *>(&source))
    return view->totalLength();
  return -1;
}

// The stream whose file a source reads, if it is a stream or a stream's
// selection.
Stream *streamBehind(Blob &source) {
  if (auto *stream = dynamic_cast<Stream *>(&source))
    return stream;
  if (auto *view = dynamic_cast<StreamSelection *>(&source))
    return &view->stream();
  return nullptr;
}

bool sameName(Stream &a, Stream &b) {
  Value x = a.fileName();
  Value y = b.fileName();
  return x.size != 0 && x.compare(y) == 0;
}

} // namespace

void Stream::seekForWrite(int64_t position, const char *operation) {
  // Always seek: the C runtime requires it between reading and writing.
  if (!detail::seekFile(file, position))
    fail(operation);
  filePos = position;
  seekNeeded = true;
}

void Stream::writeBytes(std::FILE *to, const unsigned char *bytes, uint32_t n,
                        const char *operation) {
  if (n != 0 && std::fwrite(bytes, 1, n, to) != n)
    fail(operation);
  if (std::ferror(to))
    fail(operation);
}

void Stream::measureAfterWrite() {
  if (std::fflush(file) != 0)
    fail("STREAM write");
  detail::FileOffset end = 0;
  if (!detail::seekFileEnd(file, &end))
    fail("STREAM write");
  if (end > INT32_MAX)
    fail("STREAM write", EFBIG);
  filePos = end;
  seekNeeded = true;
  diskLen = int32_t(end);
}

bool Stream::readsThisFile(Blob &source) {
  Stream *behind = streamBehind(source);
  return behind != nullptr && (behind == this || sameName(*behind, *this));
}

void Stream::replaceSelection(Blob &source) {
  if (file == nullptr)
    openForUpdate();
  else if (readOnly)
    reopenForUpdate();
  // An unset end is the logical length, an unset begin the end: a fresh
  // stream appends.
  int32_t len = logicalLen;
  int32_t e = selEnd < 0 ? len : (selEnd > len ? len : selEnd);
  int32_t b = selBegin < 0 ? e : (selBegin > len ? len : selBegin);
  if (e < b)
    e = b;
  selBegin = b;
  selEnd = e;

  if (source.startReading()) {
    // The source comes in pieces. Writing into the file while reading the
    // same file (this stream, a view of it, or another stream on the same
    // name) would read bytes already overwritten: such a source always goes
    // through the replacement file.
    bool append = e == b && b == len;
    int64_t total = append ? 0 : knownLength(source);
    if (editCount == 0 && (append || total == e - b) && !readsThisFile(source))
      writeInPlace(source, b);
    else
      rewriteWith(source, b, e);
    return;
  }
  replaceWithText(source, b, e);
}

void Stream::writeInPlace(Blob &source, int32_t begin) {
  int64_t at = begin;
  do {
    uint32_t n = source.size;
    if (at + n > INT32_MAX)
      fail("STREAM write", EFBIG);
    seekForWrite(at, "STREAM write");
    writeBytes(file, source.data(), n, "STREAM write");
    at += n;
  } while (source.nextPiece(false));
  measureAfterWrite();
  logicalLen = diskLen;
  forgetReading();
  selBegin = selEnd = int32_t(at);
}

void Stream::replaceWithText(Blob &source, int32_t begin, int32_t end) {
  int32_t n = source.length(); // the text form, converted in place
  int32_t k = end - begin;
  int64_t grown = int64_t(logicalLen) + n - k;
  if (grown > INT32_MAX)
    fail("STREAM write", EFBIG);
  bool append = k == 0 && begin == logicalLen;
  if (editCount == 0 && (append || n == k)) {
    seekForWrite(begin, "STREAM write");
    writeBytes(file, source.data(), uint32_t(n), "STREAM write");
    measureAfterWrite();
  } else if (n != 0 || k != 0) {
    addEdit(source, begin, end);
  }
  forgetReading();
  logicalLen = int32_t(grown);
  selBegin = selEnd = begin + n;
  int64_t apart = int64_t(logicalLen) - diskLen;
  if (apart > threshold || -apart > threshold)
    flush();
}

void Stream::rewriteWith(Blob &source, int32_t begin, int32_t end) {
  Stream *behind = streamBehind(source);
  std::FILE *out = openReplacement();
  int64_t written = 0;
  int64_t caret = 0;
  try {
    written += copyLogical(out, 0, begin, "STREAM write");
    // Restarted: writing the part before begin may have read through the
    // source's own buffer (when the source reads this stream).
    if (source.startReading()) {
      do {
        if (written + source.size > INT32_MAX)
          fail("STREAM write", EFBIG);
        writeBytes(out, source.data(), source.size, "STREAM write");
        written += source.size;
      } while (source.nextPiece(false));
    } else {
      int32_t n = source.length();
      writeBytes(out, source.data(), uint32_t(n), "STREAM write");
      written += n;
    }
    caret = written;
    written += copyLogical(out, end, logicalLen, "STREAM write");
    if (written > INT32_MAX)
      fail("STREAM write", EFBIG);
    if (!detail::syncFile(out))
      fail("STREAM write");
  } catch (...) {
    discardReplacement(out);
    throw;
  }
  // Another stream on the same file must let go of it before the file is
  // replaced; its view of the old file would be stale anyway.
  if (behind != nullptr && behind != this && sameName(*behind, *this))
    behind->close();
  commitReplacement(out, "STREAM write");
  // The content is the new file's now; the caret stays after the inserted
  // text, as after every other replacement.
  selBegin = selEnd = int32_t(caret);
}

} // namespace dvl
