// Writing into a stream: each write is one replaceSelection with a value
// built for it, so the bytes reach the file, the pending edits or a rewrite
// exactly as every other replacement does. The stream's changed hook is the
// store of an assigned value, so no write here runs it.
#include "dvl/core/constants.h"
#include "dvl/io/stream.h"
#include "dvl/io/stream_reading.h"
#include "dvl/io/stream_writing.h"

namespace dvl {

namespace detail {

void replaceUnlessNothing(Stream &s, Blob &text) {
  int32_t total = settledLength(s);
  int32_t e = s.selEnd < 0 ? total : s.selEnd;
  int32_t b = s.selBegin < 0 ? e : s.selBegin;
  if (b >= e && text.length() == 0) {
    s.selBegin = s.selEnd = b;
    return;
  }
  s.replaceSelection(text);
}

EditRange editRange(Stream &s) {
  int32_t total = settledLength(s);
  int32_t b = s.selBegin < 0 ? 0 : s.selBegin;
  int32_t e = s.selEnd < 0 ? total : s.selEnd;
  if (e < b)
    e = b;
  s.selBegin = b;
  s.selEnd = e;
  return {b, e};
}

} // namespace detail

void Stream::replaceAndSelect(Blob &source) {
  detail::EditRange r = detail::editRange(*this);
  replaceSelection(source);
  selBegin = r.begin;
  selectionMoved();
}

// The typed forms of Value all come here. The bytes go in as they lie in
// memory, and the caret follows them, so successive puts lay the values one
// after the other.
void Stream::putBytes(const void *src, int32_t n) {
  if (src == nullptr || n < 0)
    n = 0;
  Value bytes(src, uint32_t(n), Raw);
  detail::replaceUnlessNothing(*this, bytes);
}

// With no selection the replacement appends nothing: unlike a plain value,
// an unset selection deletes nothing, so a stream is never emptied by
// accident.
void Stream::deleteSelection() {
  Value nothing;
  detail::replaceUnlessNothing(*this, nothing);
}

void Stream::reverseSelection() {
  detail::EditRange r = detail::editRange(*this);
  if (r.end - r.begin < 2)
    return; // nothing to turn round
  // The reversed bytes gather in a temporary file, so a selection of any
  // length is reversed in about one piece of memory; they go in one window
  // at a time.
  Stream reversed("", 8192, 8192);
  detail::BackwardCursor cursor(*this, r.end);
  Value chunk;
  int32_t left = r.end - r.begin;
  unsigned char c = 0;
  while (left > 0 && cursor.previous(c)) {
    appendBytes(chunk, &c, 1);
    --left;
    if (chunk.size >= 8192 || left == 0) {
      reversed.replaceSelection(chunk);
      chunk.setText(nullptr, 0);
    }
  }
  selBegin = r.begin;
  selEnd = r.end;
  replaceSelection(reversed);
  selBegin = r.begin;
}

// A caret at end: an unset end is the logical length. When the byte before
// it is a slash or a backslash nothing is added; otherwise (also at 0) a
// slash goes in and the caret follows it.
void Stream::ensureTrailingSlash() {
  int32_t total = detail::settledLength(*this);
  if (selEnd < 0)
    selEnd = total;
  if (selEnd > 0) {
    selBegin = selEnd - 1;
    unsigned char last = 0;
    getRaw(last); // moves the begin to the end
    if (last == '/' || last == '\\')
      return;
  } else {
    selBegin = 0;
  }
  Value slash("/");
  replaceSelection(slash);
}

void Stream::appendLineBreak() {
  selBegin = selEnd = detail::settledLength(*this);
  Blob lineBreak(lineEnd());
  replaceSelection(lineBreak);
}

} // namespace dvl
