// Text searches: the next or previous occurrence of a pattern, by Quick
// search (Sunday's variant of Boyer-Moore). After a mismatch the byte just
// past the window (or just before it, searching backward) decides how far
// the window may jump: up to the pattern length + 1. Searching forward, a
// scan for the pattern's least common byte comes first (forward_search.h).
#include "dvl/core/value.h"
#include "dvl/text/forward_search.h"
#include "dvl/text/selection_range.h"
#include "dvl/text/shift_table.h"
#include "dvl/text/text_bytes.h"

namespace dvl {
namespace {

// Index of the last occurrence that ends at or before origin, or -1.
int32_t searchBackward(text::Bytes t, int32_t origin, text::Bytes pattern, bool noCase) {
  int32_t n = pattern.length;
  if (n <= 0 || n > t.length)
    return -1;
  text::ShiftTable shift(pattern.data, n, false, noCase);
  for (int32_t pos = origin - n; pos >= 0;) {
    if (text::matchesAt(t.data + pos, pattern.data, n, noCase))
      return pos;
    if (pos == 0)
      break;
    pos -= shift[t[pos - 1]];
  }
  return -1;
}

void findForward(Value &v, Blob &patternValue, bool noCase) {
  text::Bytes pattern = text::bytesOf(patternValue);
  text::Bytes t = text::searchedText(v);
  int32_t i = text::findForward(t.data, t.length, selection::forwardOrigin(v, t.length),
                                pattern.data, pattern.length, noCase);
  if (i < 0) {
    v.selBegin = v.selEnd = t.length;
  } else {
    v.selBegin = i;
    v.selEnd = i + pattern.length;
  }
  v.selectionMoved();
}

void findBackward(Value &v, Blob &patternValue, bool noCase) {
  text::Bytes pattern = text::bytesOf(patternValue);
  text::Bytes t = text::searchedText(v);
  int32_t i = searchBackward(t, selection::backwardOrigin(v, t.length), pattern, noCase);
  if (i < 0) {
    v.selBegin = v.selEnd = 0;
  } else {
    v.selBegin = i;
    v.selEnd = i + pattern.length;
  }
  v.selectionMoved();
}

} // namespace

void Value::findNext(Blob &pattern) {
  findForward(*this, pattern, false);
}
void Value::findNextNoCase(Blob &pattern) {
  findForward(*this, pattern, true);
}
void Value::findPrevious(Blob &pattern) {
  findBackward(*this, pattern, false);
}
void Value::findPreviousNoCase(Blob &pattern) {
  findBackward(*this, pattern, true);
}

// The extending forms keep their own end of the selection and take the other
// from the search: the found begin (until) or the found end (through).

void Value::extendEndUntilText(Blob &pattern) {
  text::searchedText(*this);
  int32_t begin = selBegin;
  findNext(pattern);
  selEnd = selBegin;
  selBegin = begin;
  selectionMoved();
}

void Value::extendEndUntilTextNoCase(Blob &pattern) {
  text::searchedText(*this);
  int32_t begin = selBegin;
  findNextNoCase(pattern);
  selEnd = selBegin;
  selBegin = begin;
  selectionMoved();
}

void Value::extendEndThroughText(Blob &pattern) {
  text::searchedText(*this);
  int32_t begin = selBegin;
  findNext(pattern);
  selBegin = begin;
  selectionMoved();
}

void Value::extendEndThroughTextNoCase(Blob &pattern) {
  text::searchedText(*this);
  int32_t begin = selBegin;
  findNextNoCase(pattern);
  selBegin = begin;
  selectionMoved();
}

void Value::extendBeginUntilText(Blob &pattern) {
  text::searchedText(*this);
  int32_t end = selEnd;
  findPrevious(pattern);
  selBegin = selEnd;
  selEnd = end;
  selectionMoved();
}

void Value::extendBeginUntilTextNoCase(Blob &pattern) {
  text::searchedText(*this);
  int32_t end = selEnd;
  findPreviousNoCase(pattern);
  selBegin = selEnd;
  selEnd = end;
  selectionMoved();
}

void Value::extendBeginThroughText(Blob &pattern) {
  text::searchedText(*this);
  int32_t end = selEnd;
  findPrevious(pattern);
  selEnd = end;
  selectionMoved();
}

void Value::extendBeginThroughTextNoCase(Blob &pattern) {
  text::searchedText(*this);
  int32_t end = selEnd;
  findPreviousNoCase(pattern);
  selEnd = end;
  selectionMoved();
}

} // namespace dvl
