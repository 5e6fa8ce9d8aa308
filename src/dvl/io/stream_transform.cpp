// The editing, encoding and number-layout operations on a stream: the
// selection is copied into a plain value, the plain value's operation is
// applied to the whole of that copy, and the result replaces the selection
// and is left selected. An unset begin counts as 0 and an unset end as the
// logical length. The copy lives in memory, so these suit selections that
// fit in it.
#include "dvl/io/stream.h"
#include "dvl/io/stream_reading.h"
#include "dvl/io/stream_writing.h"

#include <cstring>

namespace dvl {
namespace {

// Whether the logical bytes [begin, end) are the bytes of text.
bool holds(Stream &s, int32_t begin, int32_t end, Value &text) {
  if (text.length() != end - begin)
    return false;
  const unsigned char *expected = text.data();
  detail::ForwardCursor cursor(s, begin);
  for (int32_t left = end - begin; left > 0;) {
    if (cursor.available() == 0 && !cursor.advance())
      return false;
    int32_t k = cursor.available() < left ? cursor.available() : left;
    if (std::memcmp(cursor.piece(), expected, size_t(k)) != 0)
      return false;
    cursor.skip(k);
    expected += k;
    left -= k;
  }
  return true;
}

// Puts work, the transformed selection, in the selection's place and selects
// it. A result equal to what is there already is not written, so that an
// operation that changes nothing costs no write and no reopening.
void putBack(Stream &s, detail::EditRange r, Value &work) {
  if (holds(s, r.begin, r.end, work)) {
    s.selBegin = r.begin;
    s.selEnd = r.end;
  } else {
    s.replaceSelection(work);
    s.selBegin = r.begin;
  }
  s.selectionMoved();
}

template <typename Operation> void transform(Stream &s, Operation operation) {
  detail::EditRange r = detail::editRange(s);
  Value work = s.copySelection();
  operation(work);
  putBack(s, r, work);
}

} // namespace

void Stream::trimLeading() {
  transform(*this, [](Value &w) { w.trimLeading(); });
}
void Stream::trimTrailing() {
  transform(*this, [](Value &w) { w.trimTrailing(); });
}
void Stream::trimBoth() {
  transform(*this, [](Value &w) { w.trimBoth(); });
}
void Stream::collapseWhiteSpace() {
  transform(*this, [](Value &w) { w.collapseWhiteSpace(); });
}
void Stream::toLowerCase() {
  transform(*this, [](Value &w) { w.toLowerCase(); });
}
void Stream::toUpperCase() {
  transform(*this, [](Value &w) { w.toUpperCase(); });
}
void Stream::capitalizeWords() {
  transform(*this, [](Value &w) { w.capitalizeWords(); });
}
void Stream::urlDecode() {
  transform(*this, [](Value &w) { w.urlDecode(); });
}
void Stream::urlEncode() {
  transform(*this, [](Value &w) { w.urlEncode(); });
}
void Stream::normalizePath() {
  transform(*this, [](Value &w) { w.normalizePath(); });
}

// The selected bytes are not read: the pattern overwrites all of them, so
// the copy starts as a run of spaces as long as the selection.
void Stream::fill(Blob &pattern) {
  detail::EditRange r = detail::editRange(*this);
  Value work;
  auto n = uint32_t(r.end - r.begin);
  std::memset(work.reserve(n), ' ', n);
  work.size = n;
  work.tag = Text;
  work.fill(pattern);
  putBack(*this, r, work);
}

void Stream::repeat(int32_t n) {
  transform(*this, [n](Value &w) { w.repeat(n); });
}
void Stream::alignRight(int32_t width) {
  transform(*this, [width](Value &w) { w.alignRight(width); });
}
void Stream::alignLeft(int32_t width) {
  transform(*this, [width](Value &w) { w.alignLeft(width); });
}
void Stream::center(int32_t width) {
  transform(*this, [width](Value &w) { w.center(width); });
}
void Stream::translate(Blob &from, Blob &to) {
  transform(*this, [&from, &to](Value &w) { w.translate(from, to); });
}
void Stream::zeroFill(int32_t width) {
  transform(*this, [width](Value &w) { w.zeroFill(width); });
}
void Stream::formatFixed(int32_t decimals) {
  transform(*this, [decimals](Value &w) { w.formatFixed(decimals); });
}
void Stream::formatScientific(int32_t digits) {
  transform(*this, [digits](Value &w) { w.formatScientific(digits); });
}
void Stream::groupDigits(int32_t n, Blob &separator) {
  transform(*this, [n, &separator](Value &w) { w.groupDigits(n, separator); });
}

} // namespace dvl
