// Placing the selection by position. These operations move the selection
// only; each ends with the selectionMoved hook. Positions are clamped to the
// text, and offsets are added in 64 bits so that no count can overflow.
#include "dvl/core/value.h"
#include "dvl/text/selection_range.h"

#include <utility>

namespace dvl {
namespace {

using selection::clampTo;

// The text length, with stored positions that lie beyond the text (left
// there when new content was assigned) brought back to its end.
int32_t clampedLength(Value &v) {
  int32_t len = v.length();
  if (v.selBegin > len)
    v.selBegin = len;
  if (v.selEnd > len)
    v.selEnd = len;
  return len;
}

// p + n limited to [lo, hi].
int32_t offsetWithin(int32_t p, int64_t n, int32_t lo, int32_t hi) noexcept {
  int64_t q = int64_t(p) + n;
  return q < lo ? lo : (q > hi ? hi : int32_t(q));
}

} // namespace

void Value::selectAll() {
  selEnd = length();
  selBegin = 0;
  selectionMoved();
}

void Value::caretToStart() {
  selBegin = selEnd = 0;
  selectionMoved();
}

void Value::caretToEnd() {
  selBegin = selEnd = length();
  selectionMoved();
}

void Value::collapseToEnd() {
  // An unset end stays unset: only the begin is placed.
  selBegin = selEnd >= 0 ? selEnd : length();
  selectionMoved();
}

void Value::collapseToBegin() {
  selEnd = selBegin >= 0 ? selBegin : 0;
  selectionMoved();
}

void Value::extendToEnd() {
  selEnd = clampedLength(*this);
  selectionMoved();
}

void Value::extendToStart() {
  selBegin = 0;
  selectionMoved();
}

void Value::unselect() {
  selBegin = selEnd = -1;
  selectionMoved();
}

void Value::setCaret(int32_t n) {
  selBegin = selEnd = clampTo(n, length());
  selectionMoved();
}

void Value::extendTo(int32_t n) {
  int32_t p = clampTo(n, clampedLength(*this));
  // The byte at p is never included: extending backwards starts after it.
  if (p >= selBegin) {
    selEnd = p;
  } else {
    selEnd = selBegin;
    selBegin = p + 1;
  }
  selectionMoved();
}

void Value::extendToInclude(int32_t n) {
  int32_t len = clampedLength(*this);
  // On an empty text p is -1, which keeps both fields within [-1, 0].
  int32_t p = n < 0 ? 0 : n;
  if (p > len - 1)
    p = len - 1;
  if (p >= selBegin) {
    selEnd = p + 1;
  } else {
    selEnd = selBegin;
    selBegin = p;
  }
  selectionMoved();
}

void Value::moveCaret(int32_t n) {
  if (n < 0) {
    int32_t b = selBegin >= 0 ? selBegin + n : 0; // selBegin >= 0: cannot overflow
    selBegin = selEnd = b < 0 ? 0 : b;
  } else {
    int32_t len = length();
    selEnd = selEnd >= 0 ? offsetWithin(selEnd, n, 0, len) : len;
    selBegin = selEnd;
  }
  selectionMoved();
}

void Value::moveEnd(int32_t n) {
  int32_t len = clampedLength(*this);
  int32_t base = selEnd >= 0 ? selEnd : (selBegin >= 0 ? selBegin : 0);
  selEnd = offsetWithin(base, n, 0, len);
  if (selEnd < selBegin)
    std::swap(selBegin, selEnd);
  selectionMoved();
}

void Value::moveBegin(int32_t n) {
  int32_t len = clampedLength(*this);
  int32_t base = selBegin >= 0 ? selBegin : (selEnd >= 0 ? selEnd : len);
  selBegin = offsetWithin(base, n, 0, len);
  // An unset end (-1) is less than any begin, so the begin moves into the
  // end and is left unset.
  if (selEnd < selBegin)
    std::swap(selBegin, selEnd);
  selectionMoved();
}

void Value::selectFromBegin(int32_t n) {
  int32_t len = clampedLength(*this);
  if (n >= 0) {
    int32_t base = selBegin >= 0 ? selBegin : 0;
    selEnd = offsetWithin(base, n, 0, len);
  } else {
    int32_t base = selBegin >= 0 ? selBegin : len;
    selEnd = base;
    selBegin = offsetWithin(base, n, 0, len);
  }
  selectionMoved();
}

void Value::selectFromEnd(int32_t n) {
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

Value &collapseToEnd(Value &v) {
  v.collapseToEnd();
  return v;
}

Value &collapseToBegin(Value &v) {
  v.collapseToBegin();
  return v;
}

Value &extendToEnd(Value &v) {
  v.extendToEnd();
  return v;
}

Value &extendToStart(Value &v) {
  v.extendToStart();
  return v;
}

Value &caretToStart(Value &v) {
  v.caretToStart();
  return v;
}

Value &caretToEnd(Value &v) {
  v.caretToEnd();
  return v;
}

} // namespace dvl
