// What an unset selection end stands for. Each kind of operation has its own
// defaults; these helpers apply them and clamp stored positions that lie
// beyond the text (possible after new content was assigned without resetting
// the selection), so that no operation reads or writes outside the text.
#ifndef DVL_TEXT_SELECTION_RANGE_H
#define DVL_TEXT_SELECTION_RANGE_H

#include "dvl/core/value.h"

namespace dvl::selection {

struct Range {
  int32_t begin;
  int32_t end;
  int32_t length() const noexcept { return end - begin; }
};

inline int32_t clampTo(int32_t p, int32_t length) noexcept {
  return p < 0 ? 0 : (p > length ? length : p);
}

// Editing operations: unset begin 0, unset end the length, written back.
// Converts the value to text.
inline Range edit(Value &v) {
  int32_t len = v.length();
  int32_t b = v.selBegin < 0 ? 0 : clampTo(v.selBegin, len);
  int32_t e = v.selEnd < 0 ? len : clampTo(v.selEnd, len);
  if (e < b)
    e = b;
  v.selBegin = b;
  v.selEnd = e;
  return {b, e};
}

// copySelection and its kind: the same defaults, not written back.
inline Range copy(Value &v) {
  int32_t len = v.length();
  int32_t b = v.selBegin < 0 ? 0 : clampTo(v.selBegin, len);
  int32_t e = v.selEnd < 0 ? len : clampTo(v.selEnd, len);
  if (e < b)
    e = b;
  return {b, e};
}

// Forward searches start at the end if set, else the begin, else 0.
inline int32_t forwardOrigin(Value &v, int32_t len) noexcept {
  int32_t p = v.selEnd >= 0 ? v.selEnd : (v.selBegin >= 0 ? v.selBegin : 0);
  return clampTo(p, len);
}

// Backward searches look before the begin if set, else the end, else the
// text end.
inline int32_t backwardOrigin(Value &v, int32_t len) noexcept {
  int32_t p = v.selBegin >= 0 ? v.selBegin : (v.selEnd >= 0 ? v.selEnd : len);
  return clampTo(p, len);
}

// The bytes of v's text for rewriting in place. Borrowed bytes belong to
// someone else (a caller's buffer, a file stream's piece), so they are first
// copied into v's own storage.
inline unsigned char *writableText(Value &v) {
  if (v.isBorrowed())
    v.splice(0, 0, 0);
  return v.data();
}

} // namespace dvl::selection

#endif
