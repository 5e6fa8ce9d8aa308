// Substring searches on a stream, by the plain value's Quick search with the
// same shift tables. The bytes the search looks at are copied out of the
// pieces (forward) or the windows (backward) into a span that holds about
// one piece plus the pattern, so that an occurrence that spans two pieces
// or two windows is found like any other.
#include "dvl/io/stream.h"
#include "dvl/io/stream_reading.h"
#include "dvl/text/selection_range.h"
#include "dvl/text/shift_table.h"

namespace dvl {
namespace {

// The first occurrence at or after from, or -1.
int32_t searchForward(Stream &s, int32_t from, int32_t total, const detail::HeldText &pattern,
                      bool noCase) {
  int32_t n = pattern.length();
  if (n <= 0 || n > total)
    return -1;
  text::ShiftTable shift(pattern.data(), n, true, noCase);
  int32_t last = total - n;
  detail::LogicalSpan span(s, from);
  for (int32_t pos = from; pos <= last;) {
    // The window and the byte after it, which decides the shift.
    span.growTo(pos < last ? pos + n + 1 : pos + n);
    if (text::matchesAt(span.at(pos), pattern.data(), n, noCase))
      return pos;
    if (pos == last)
      break;
    pos += shift[*span.at(pos + n)];
    span.dropBefore(pos);
  }
  return -1;
}

// The last occurrence that ends at or before origin, or -1.
int32_t searchBackward(Stream &s, int32_t origin, int32_t total, const detail::HeldText &pattern,
                       bool noCase) {
  int32_t n = pattern.length();
  if (n <= 0 || n > total)
    return -1;
  text::ShiftTable shift(pattern.data(), n, false, noCase);
  detail::LogicalSpan span(s, origin);
  for (int32_t pos = origin - n; pos >= 0;) {
    // The window and the byte before it, which decides the shift.
    span.growBackTo(pos > 0 ? pos - 1 : 0);
    if (text::matchesAt(span.at(pos), pattern.data(), n, noCase))
      return pos;
    if (pos == 0)
      break;
    pos -= shift[*span.at(pos - 1)];
    span.dropAfter(pos + n);
  }
  return -1;
}

void findForward(Stream &s, Blob &patternValue, bool noCase) {
  detail::HeldText pattern(patternValue);
  int32_t total = detail::settledLength(s);
  int32_t i = searchForward(s, selection::forwardOrigin(s, total), total, pattern, noCase);
  if (i < 0) {
    s.selBegin = s.selEnd = total;
  } else {
    s.selBegin = i;
    s.selEnd = i + pattern.length();
  }
  s.selectionMoved();
}

void findBackward(Stream &s, Blob &patternValue, bool noCase) {
  detail::HeldText pattern(patternValue);
  int32_t total = detail::settledLength(s);
  int32_t i = searchBackward(s, selection::backwardOrigin(s, total), total, pattern, noCase);
  if (i < 0) {
    s.selBegin = s.selEnd = 0;
  } else {
    s.selBegin = i;
    s.selEnd = i + pattern.length();
  }
  s.selectionMoved();
}

// The extending forms keep their own end of the selection and take the
// other from the search: the found begin (until) or the found end (through).

void endUntil(Stream &s, Blob &pattern, bool noCase) {
  detail::settledLength(s);
  int32_t begin = s.selBegin;
  findForward(s, pattern, noCase);
  s.selEnd = s.selBegin;
  s.selBegin = begin;
  s.selectionMoved();
}

void endThrough(Stream &s, Blob &pattern, bool noCase) {
  detail::settledLength(s);
  int32_t begin = s.selBegin;
  findForward(s, pattern, noCase);
  s.selBegin = begin;
  s.selectionMoved();
}

void beginUntil(Stream &s, Blob &pattern, bool noCase) {
  detail::settledLength(s);
  int32_t end = s.selEnd;
  findBackward(s, pattern, noCase);
  s.selBegin = s.selEnd;
  s.selEnd = end;
  s.selectionMoved();
}

void beginThrough(Stream &s, Blob &pattern, bool noCase) {
  detail::settledLength(s);
  int32_t end = s.selEnd;
  findBackward(s, pattern, noCase);
  s.selEnd = end;
  s.selectionMoved();
}

} // namespace

void Stream::findNext(Blob &pattern) {
  findForward(*this, pattern, false);
}
void Stream::findNextNoCase(Blob &pattern) {
  findForward(*this, pattern, true);
}
void Stream::extendEndUntilText(Blob &pattern) {
  endUntil(*this, pattern, false);
}
void Stream::extendEndUntilTextNoCase(Blob &pattern) {
  endUntil(*this, pattern, true);
}
void Stream::extendEndThroughText(Blob &pattern) {
  endThrough(*this, pattern, false);
}
void Stream::extendEndThroughTextNoCase(Blob &pattern) {
  endThrough(*this, pattern, true);
}
void Stream::findPrevious(Blob &pattern) {
  findBackward(*this, pattern, false);
}
void Stream::findPreviousNoCase(Blob &pattern) {
  findBackward(*this, pattern, true);
}
void Stream::extendBeginUntilText(Blob &pattern) {
  beginUntil(*this, pattern, false);
}
void Stream::extendBeginUntilTextNoCase(Blob &pattern) {
  beginUntil(*this, pattern, true);
}
void Stream::extendBeginThroughText(Blob &pattern) {
  beginThrough(*this, pattern, false);
}
void Stream::extendBeginThroughTextNoCase(Blob &pattern) {
  beginThrough(*this, pattern, true);
}

} // namespace dvl
