// Positioning in the logical content and loading it piece by piece: the
// disk bytes between the pending edits, and the edits' own texts in their
// places.
#include "dvl/io/stream.h"
#include "dvl/io/stream_file.h"

#include <cerrno>

namespace dvl {

void Stream::forgetReading() noexcept {
  // After a change of the content or of the file, the next load starts
  // again from the beginning.
  readPos = 0;
  editOffset = 0;
  currentEdit = nullptr;
  positioned = false;
  bufferLoaded = false;
  knownBreak.from = -1;
}

void Stream::seekForRead(int64_t position) {
  if (file == nullptr || (!seekNeeded && filePos == position))
    return;
  if (!detail::seekFile(file, position))
    fail("STREAM read");
  filePos = position;
  seekNeeded = false;
}

void Stream::positionAt(int32_t offset) {
  int32_t a = offset < 0 ? 0 : offset;
  ensureOpen();
  bufferLoaded = false;
  positioned = true;
  editOffset = 0;
  // A change of the content or of the file shows here first (after a
  // close, a positioning comes before any reading): the line break found
  // last may be stale.
  knownBreak.from = -1;
  // L: the logical offset where the previous edit's text ended; F: the
  // file offset where its range ended.
  int64_t logical = 0;
  int64_t fileAt = 0;
  for (StreamEdit *edit = firstEdit; edit != nullptr; edit = edit->next) {
    int64_t start = logical + edit->fileStart - fileAt;
    if (a < start) {
      // In the disk bytes before this edit.
      seekForRead(edit->fileStart - (start - a));
      currentEdit = edit;
      readPos = a;
      return;
    }
    if (a < start + edit->textLength()) {
      // Inside the edit's text.
      editOffset = int32_t(a - start);
      currentEdit = edit;
      seekForRead(edit->fileStart);
      readPos = a;
      return;
    }
    logical = start + edit->textLength();
    fileAt = edit->fileEnd;
  }
  currentEdit = nullptr;
  if (a < logical + (diskLen - fileAt)) {
    seekForRead(fileAt + (a - logical));
    readPos = a;
  } else {
    seekForRead(diskLen);
    readPos = logicalLen;
  }
}

bool Stream::loadPiece(bool append) {
  if (!positioned)
    positionAt(readPos);
  bool contiguous = append && bufferLoaded;
  if (!append) {
    if (isBorrowed())
      storage.pointer = nullptr;
    size = 0;
  }
  tag = Text;
  for (;;) {
    int64_t p = file != nullptr ? filePos : 0;
    int64_t want = 0;
    if (currentEdit != nullptr) {
      if (p < currentEdit->fileStart) {
        want = currentEdit->fileStart - p;
      } else {
        // The edit's text stands in for its file range.
        uint32_t n = uint32_t(currentEdit->textLength() - editOffset);
        appendBytes(*this, currentEdit->data() + editOffset, n);
        editOffset = 0;
        seekForRead(currentEdit->fileEnd);
        currentEdit = currentEdit->next;
        readPos += int32_t(n);
        if (n == 0)
          continue; // an edit that only deletes: go on to what follows it
        break;
      }
    } else {
      want = diskLen - p;
      if (want <= 0) {
        bufferLoaded = append ? contiguous : true;
        return false;
      }
    }
    if (want > piece)
      want = piece;
    seekForRead(p);
    unsigned char *room = extend(uint32_t(want));
    size_t got = std::fread(room, 1, size_t(want), file);
    size += uint32_t(got);
    filePos += int64_t(got);
    readPos += int32_t(got);
    if (std::ferror(file))
      fail("STREAM read");
    if (got == 0) {
      // The file is shorter than it was measured: someone else changed it.
      // Going on would load nothing for ever.
      fail("STREAM read", EIO);
    }
    break;
  }
  bufferLoaded = append ? contiguous : true;
  return true;
}

int32_t Stream::window(int32_t offset) {
  if (bufferLoaded && positioned && offset >= bufferStart() && offset < readPos)
    return offset - bufferStart();
  positionAt(offset);
  loadPiece(false);
  return 0;
}

bool Stream::startReading() {
  positionAt(0);
  return loadPiece(false);
}

bool Stream::loadPieceAt(uint32_t offset) {
  positionAt(offset > uint32_t(INT32_MAX) ? INT32_MAX : int32_t(offset));
  return loadPiece(false);
}

bool Stream::nextPiece(bool append) {
  return loadPiece(append);
}

int32_t Stream::length() {
  if (readPos == 0)
    startReading();
  while (loadPiece(true)) {
  }
  return int32_t(size);
}

int32_t Stream::byteSize() {
  return int32_t(size);
}

int32_t Stream::totalLength() {
  return logicalLength();
}

bool Stream::isEmpty() {
  return totalLength() == 0;
}

} // namespace dvl
