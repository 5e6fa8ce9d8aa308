// Placing a stream's selection by position: the arithmetic of a plain
// value's selection, with the logical length as the length. No file byte is
// read, except that learning the length opens the file. extendTo,
// extendToInclude and selectFromBegin differ from a plain value's as the
// header says.
#include "dvl/io/stream.h"

#include <utility>

namespace dvl {
namespace {

int32_t clampTo(int32_t p, int32_t length) noexcept {
  return p < 0 ? 0 : (p > length ? length : p);
}

// p + n limited to [lo, hi], added in 64 bits so that no count overflows.
int32_t offsetWithin(int32_t p, int64_t n, int32_t lo, int32_t hi) noexcept {
  int64_t q = int64_t(p) + n;
  return q < lo ? lo : (q > hi ? hi : int32_t(q));
}

// The logical length, with stored positions beyond it (the file shrank under
// the stream) brought back to the end.
int32_t clampedLength(Stream &s) {
  int32_t len = s.logicalLength();
  if (s.selBegin > len)
    s.selBegin = len;
  if (s.selEnd > len)
    s.selEnd = len;
  return len;
}

} // namespace

void Stream::selectAll() {
  selEnd = logicalLength();
  selBegin = 0;
  selectionMoved();
}

void Stream::caretToStart() {
  selBegin = selEnd = 0;
  selectionMoved();
}

void Stream::caretToEnd() {
  selBegin = selEnd = logicalLength();
  selectionMoved();
}

void Stream::collapseToEnd() {
  selBegin = selEnd >= 0 ? selEnd : logicalLength();
  selectionMoved();
}

void Stream::collapseToBegin() {
  selEnd = selBegin >= 0 ? selBegin : 0;
  selectionMoved();
}

void Stream::extendToEnd() {
  selEnd = clampedLength(*this);
  selectionMoved();
}

void Stream::extendToStart() {
  selBegin = 0;
  selectionMoved();
}

void Stream::unselect() {
  selBegin = selEnd = -1;
  selectionMoved();
}

void Stream::setCaret(int32_t n) {
  selBegin = selEnd = clampTo(n, logicalLength());
  selectionMoved();
}

void Stream::extendTo(int32_t n) {
  int32_t p = clampTo(n, clampedLength(*this));
  // An unset end stands where the begin is, so that the selection never
  // turns inside out.
  int32_t end = selEnd >= 0 ? selEnd : selBegin;
  if (p > end)
    selEnd = p;
  else if (p < selBegin)
    selBegin = p + 1;
  selectionMoved();
}

void Stream::extendToInclude(int32_t n) {
  int32_t len = clampedLength(*this);
  // On an empty file p is -1, which keeps both fields within [-1, 0].
  int32_t p = n < 0 ? 0 : n;
  if (p > len - 1)
    p = len - 1;
  int32_t end = selEnd >= 0 ? selEnd : selBegin;
  if (p >= end)
    selEnd = p + 1;
  else if (p < selBegin)
    selBegin = p;
  selectionMoved();
}

void Stream::moveCaret(int32_t n) {
  if (n < 0) {
    int32_t b = selBegin >= 0 ? selBegin + n : 0; // selBegin >= 0: cannot overflow
    selBegin = selEnd = b < 0 ? 0 : b;
  } else {
    int32_t len = logicalLength();
    selEnd = selEnd >= 0 ? offsetWithin(selEnd, n, 0, len) : len;
    selBegin = selEnd;
  }
  selectionMoved();
}

void Stream::moveEnd(int32_t n) {
  int32_t len = clampedLength(*this);
  int32_t base = selEnd >= 0 ? selEnd : (selBegin >= 0 ? selBegin : 0);
  selEnd = offsetWithin(base, n, 0, len);
  if (selEnd < selBegin)
    std::swap(selBegin, selEnd);
  selectionMoved();
}

void Stream::moveBegin(int32_t n) {
  int32_t len = clampedLength(*this);
  int32_t base = selBegin >= 0 ? selBegin : (selEnd >= 0 ? selEnd : len);
  selBegin = offsetWithin(base, n, 0, len);
  // An unset end (-1) is less than any begin: the begin moves into the end.
  if (selEnd < selBegin)
    std::swap(selBegin, selEnd);
  selectionMoved();
}

void Stream::selectFromBegin(int32_t n) {
  int32_t len = clampedLength(*this);
  int32_t base = selBegin >= 0 ? selBegin : 0;
  if (n >= 0) {
    selEnd = offsetWithin(base, n, 0, len);
  } else {
    selEnd = base;
    selBegin = offsetWithin(base, n, 0, len);
  }
  selectionMoved();
}

void Stream::selectFromEnd(int32_t n) {
  int32_t len = clampedLength(*this);
  int32_t base = selEnd >= 0 ? selEnd : len;
  if (n >= 0) {
    selBegin = offsetWithin(base, -int64_t(n), 0, len);
  } else {
    selBegin = base;
    selEnd = offsetWithin(base, -int64_t(n), 0, len);
  }
  selectionMoved();
}

int32_t Stream::selectionBegin() {
  return selBegin;
}

int32_t Stream::selectionEnd() {
  return selEnd;
}

int32_t Stream::selectionLength() {
  int32_t len = logicalLength();
  int32_t b = selBegin < 0 ? 0 : clampTo(selBegin, len);
  int32_t e = selEnd < 0 ? len : clampTo(selEnd, len);
  return e > b ? e - b : 0;
}

unsigned char *Stream::beginPointer() {
  return nullptr;
}

unsigned char *Stream::endPointer() {
  return nullptr;
}

} // namespace dvl
