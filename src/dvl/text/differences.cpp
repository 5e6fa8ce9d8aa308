// Where this value's text stops agreeing with another value: the first
// difference after the forward origin, comparing from the other's start, or
// the last difference before the backward origin, comparing from the
// other's end. A real difference selects the differing byte; when one side
// runs out first, a caret marks the place.
#include "dvl/core/value.h"
#include "dvl/text/char_class.h"
#include "dvl/text/selection_range.h"
#include "dvl/text/text_bytes.h"

namespace dvl {
namespace {

bool sameByte(unsigned char a, unsigned char b, bool noCase) noexcept {
  return noCase ? chars::equalNoCase(a, b) : a == b;
}

void selectAt(Value &v, int32_t p, bool differs) {
  v.selBegin = p;
  v.selEnd = differs ? p + 1 : p;
  v.selectionMoved();
}

// Against the other's raw bytes, which a piecewise value (a file stream)
// hands out one piece at a time.
void firstDifferenceInPieces(Value &v, Blob &other, bool noCase) {
  text::Bytes t = text::searchedText(v);
  int32_t i = selection::forwardOrigin(v, t.length);
  bool pieces = other.startReading();
  const unsigned char *o = other.data();
  uint32_t remaining = other.size;
  bool differs = false;
  while (i < t.length) {
    if (remaining == 0) {
      if (!pieces || !other.nextPiece(false))
        break;
      o = other.data();
      remaining = other.size;
      continue;
    }
    if (!sameByte(t[i], *o, noCase)) {
      differs = true;
      break;
    }
    ++i;
    ++o;
    --remaining;
  }
  selectAt(v, i, differs);
}

void firstDifferenceInText(Value &v, Value &other, bool noCase) {
  text::Bytes o = text::bytesOf(other);
  text::Bytes t = text::searchedText(v);
  int32_t i = selection::forwardOrigin(v, t.length);
  int32_t j = 0;
  while (i < t.length && j < o.length && sameByte(t[i], o[j], noCase)) {
    ++i;
    ++j;
  }
  selectAt(v, i, i < t.length && j < o.length);
}

void lastDifferenceInText(Value &v, Value &other, bool noCase) {
  text::Bytes o = text::bytesOf(other);
  text::Bytes t = text::searchedText(v);
  int32_t i = selection::backwardOrigin(v, t.length);
  int32_t j = o.length;
  for (;;) {
    if (i == 0)
      return selectAt(v, 0, false); // ran past the start: all agree
    --i;
    if (j == 0)
      return selectAt(v, i, false); // the other is used up
    --j;
    if (!sameByte(t[i], o[j], noCase))
      return selectAt(v, i, true);
  }
}

} // namespace

void Value::caretToFirstDifference(Blob &other) {
  selectFirstDifference(other);
  selEnd = selBegin;
  selectionMoved();
}

void Value::caretToFirstDifference(Value &other) {
  selectFirstDifference(other);
  selEnd = selBegin;
  selectionMoved();
}

void Value::caretToFirstDifferenceNoCase(Blob &other) {
  selectFirstDifferenceNoCase(other);
  selEnd = selBegin;
  selectionMoved();
}

void Value::caretToFirstDifferenceNoCase(Value &other) {
  selectFirstDifferenceNoCase(other);
  selEnd = selBegin;
  selectionMoved();
}

void Value::caretToLastDifference(Value &other) {
  selectLastDifference(other);
  selBegin = selEnd;
  selectionMoved();
}

void Value::caretToLastDifferenceNoCase(Value &other) {
  selectLastDifferenceNoCase(other);
  selBegin = selEnd;
  selectionMoved();
}

void Value::selectFirstDifference(Blob &other) {
  firstDifferenceInPieces(*this, other, false);
}
void Value::selectFirstDifference(Value &other) {
  firstDifferenceInText(*this, other, false);
}
void Value::selectFirstDifferenceNoCase(Blob &other) {
  firstDifferenceInPieces(*this, other, true);
}
void Value::selectFirstDifferenceNoCase(Value &other) {
  firstDifferenceInText(*this, other, true);
}
void Value::selectLastDifference(Value &other) {
  lastDifferenceInText(*this, other, false);
}
void Value::selectLastDifferenceNoCase(Value &other) {
  lastDifferenceInText(*this, other, true);
}

} // namespace dvl
