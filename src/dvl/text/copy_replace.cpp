// Copying text in and out of the selection, and reading the selection's
// position. With no selection, copying takes the whole text and replacing
// appends at the end.
#include "dvl/core/value.h"
#include "dvl/text/selection_range.h"

#include <cstring>
#include <functional>

namespace dvl {
namespace {

// True when the source's bytes lie in v's own heap buffer (a Blob that
// refers to part of v): a splice may move or free them before they are read.
bool bytesInside(const Blob &source, const Value &v) noexcept {
  if (v.capacity == 0 || source.size == 0)
    return false;
  const unsigned char *p = source.data();
  const unsigned char *first = v.storage.pointer;
  std::less_equal<const unsigned char *> atOrBefore;
  return atOrBefore(first, p) && !atOrBefore(first + v.capacity, p);
}

// Replaces [v.selBegin, v.selEnd) by n bytes from src and leaves a caret
// after them.
void insertAtSelection(Value &v, const unsigned char *src, uint32_t n) {
  unsigned char *room = v.splice(uint32_t(v.selBegin), uint32_t(v.selEnd), n);
  if (n != 0)
    std::memcpy(room, src, n);
  v.selBegin = v.selEnd = v.selBegin + int32_t(n);
}

} // namespace

Value Value::copySelection() {
  selection::Range r = selection::copy(*this);
  Value piece;
  piece.setText(data() + r.begin, uint32_t(r.length()));
  return piece;
}

void Value::replaceSelection(Blob &source) {
  if (&source == this || bytesInside(source, *this)) {
    Value copy(source);
    replaceSelection(copy);
    return;
  }
  // An unset end means the text end, an unset begin the end: with no
  // selection the source is appended.
  int32_t len = length();
  int32_t e = selEnd < 0 ? len : selection::clampTo(selEnd, len);
  int32_t b = selBegin < 0 ? e : selection::clampTo(selBegin, len);
  if (e < b)
    e = b;
  selBegin = b;
  selEnd = e;

  if (source.startReading()) {
    // A source read in pieces (a file stream): each piece's bytes go in
    // after the previous one.
    do
      insertAtSelection(*this, source.data(), source.size);
    while (source.nextPiece(false));
  } else {
    const unsigned char *text = source.textData();
    insertAtSelection(*this, text, source.size);
  }
  changed();
}

void Value::copySelectionTo(Blob &target) {
  selection::Range r = selection::copy(*this);
  if (&target == this) {
    // Assigning replaces the very bytes the view would refer to.
    Value piece;
    piece.setText(data() + r.begin, uint32_t(r.length()));
    target.assignNotify(piece);
    return;
  }
  // A view of the selected bytes; assignNotify copies them.
  Blob view(data() + r.begin, uint32_t(r.length()), Text);
  target.assignNotify(view);
}

Value &Value::copySelectionInto(Value &target) {
  if (&target == this) {
    copySelectionTo(target);
    target.unselect();
  } else {
    target.unselect();
    copySelectionTo(target);
  }
  return *this;
}

int32_t Value::selectionBegin() {
  return selBegin;
}

int32_t Value::selectionEnd() {
  return selEnd;
}

int32_t Value::selectionLength() {
  return selection::copy(*this).length();
}

// No conversion: the address is of the bytes as stored. A stored position
// beyond the content gives the content's end.
unsigned char *Value::beginPointer() {
  if (selBegin < 0)
    return nullptr;
  return data() + (uint32_t(selBegin) < size ? uint32_t(selBegin) : size);
}

unsigned char *Value::endPointer() {
  if (selEnd < 0)
    return nullptr;
  return data() + (uint32_t(selEnd) < size ? uint32_t(selEnd) : size);
}

void Value::replaceAndSelect(Blob &source) {
  selection::Range r = selection::edit(*this);
  replaceSelection(source);
  selBegin = r.begin;
  selectionMoved();
}

void Value::replaceAndSelect(const char *s) {
  Value text(s);
  replaceAndSelect(text);
}

Value &Value::insertChar(char c) {
  Value text(c);
  replaceSelection(text);
  return *this;
}

Value &Value::insertText(const char *s) {
  Value text(s);
  replaceSelection(text);
  return *this;
}

} // namespace dvl
