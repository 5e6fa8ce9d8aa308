// Line breaks: a CR or an LF, or the two-byte pairs CR LF and LF CR. Two
// equal bytes in a row (CR CR) are two line breaks.
#include "dvl/core/value.h"
#include "dvl/text/char_class.h"
#include "dvl/text/selection_range.h"
#include "dvl/text/text_bytes.h"

namespace dvl {
namespace {

// The byte that completes a two-byte line break begun (or ended) by b.
constexpr unsigned char partnerOf(unsigned char b) noexcept {
  return b == '\r' ? '\n' : '\r';
}

} // namespace

void Value::selectNextLineBreak() {
  text::Bytes t = text::searchedText(*this);
  int32_t p = selection::forwardOrigin(*this, t.length);
  while (p < t.length && !chars::isLineBreak(t[p]))
    ++p;
  if (p == t.length) {
    selBegin = selEnd = t.length;
  } else {
    selBegin = p;
    selEnd = (p + 1 < t.length && t[p + 1] == partnerOf(t[p])) ? p + 2 : p + 1;
  }
  selectionMoved();
}

void Value::selectToLineBreak() {
  text::searchedText(*this);
  int32_t begin = selBegin;
  selectNextLineBreak();
  selEnd = selBegin;
  selBegin = begin;
  selectionMoved();
}

void Value::caretToNextLine() {
  selectNextLineBreak();
  selBegin = selEnd;
  selectionMoved();
}

void Value::selectPreviousLineBreak() {
  text::Bytes t = text::searchedText(*this);
  int32_t p = selection::backwardOrigin(*this, t.length) - 1;
  while (p >= 0 && !chars::isLineBreak(t[p]))
    --p;
  if (p < 0) {
    selBegin = selEnd = 0;
  } else {
    selEnd = p + 1;
    selBegin = (p > 0 && t[p - 1] == partnerOf(t[p])) ? p - 1 : p;
  }
  selectionMoved();
}

void Value::selectFromLineBreak() {
  text::searchedText(*this);
  int32_t end = selEnd;
  selectPreviousLineBreak();
  selBegin = selEnd;
  selEnd = end;
  selectionMoved();
}

void Value::caretToPreviousLineBreak() {
  selectPreviousLineBreak();
  selEnd = selBegin;
  selectionMoved();
}

Value &selectNextLineBreak(Value &v) {
  v.selectNextLineBreak();
  return v;
}

Value &selectToLineBreak(Value &v) {
  v.selectToLineBreak();
  return v;
}

Value &caretToNextLine(Value &v) {
  v.caretToNextLine();
  return v;
}

Value &selectPreviousLineBreak(Value &v) {
  v.selectPreviousLineBreak();
  return v;
}

Value &selectFromLineBreak(Value &v) {
  v.selectFromLineBreak();
  return v;
}

Value &caretToPreviousLineBreak(Value &v) {
  v.caretToPreviousLineBreak();
  return v;
}

} // namespace dvl
