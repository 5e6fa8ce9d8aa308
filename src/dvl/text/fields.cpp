// Fields: the runs of text between separators, a separator being any byte
// that matches a predicate or belongs to a character set. Field 0 starts at
// 0; with fewer separators than asked for, the selection ends as a caret at
// the text end. A finder, when given, places one end of the selection
// instead of counting fields.
//
// Everything here goes through the value's own virtual operations and its
// totalLength, so that a file stream, whose text is a whole file of which
// only a piece is in memory, gets the same fields without overriding them.
#include "dvl/core/value.h"

namespace dvl {
namespace {

// Both separator forms share one implementation: Sep is a Predicate or a
// Blob&, Finder the matching finder type.

// Puts a caret at the start of field n (counting stops at the text end) and
// returns the number of separators passed.
template <class Sep> int32_t caretToField(Value &v, Sep &sep, int32_t n) {
  int32_t length = v.totalLength();
  v.selBegin = v.selEnd = 0;
  int32_t skipped = 0;
  while (skipped < n && v.selBegin < length) {
    v.selectNextMatch(sep);
    v.collapseToEnd();
    ++skipped;
  }
  return skipped;
}

template <class Sep> void fieldRange(Value &v, Sep &sep, int32_t first, int32_t last) {
  int32_t count = caretToField(v, sep, first);
  if (first > last) {
    v.selectionMoved();
    return;
  }
  int32_t length = v.totalLength();
  for (; count < last && v.selEnd < length; ++count)
    v.extendEndThrough(sep);
  v.extendEndUntil(sep);
}

template <class Sep> void oneField(Value &v, Sep &sep, int32_t n) {
  caretToField(v, sep, n);
  v.extendEndUntil(sep);
}

// Restores a remembered begin; the end may not lie before it.
void keepBegin(Value &v, int32_t begin) {
  v.selBegin = begin;
  if (v.selEnd < begin)
    v.selEnd = begin;
  v.selectionMoved();
}

template <class Sep, class Finder> void toField(Value &v, Sep &sep, Finder finder, int32_t n) {
  if (finder == nullptr)
    return fieldRange(v, sep, 0, n);
  finder(v, sep);
  int32_t begin = v.selBegin;
  int32_t length = v.totalLength();
  v.selBegin = v.selEnd = 0;
  for (int32_t i = 0; i < n && v.selEnd < length; ++i)
    v.extendEndThrough(sep);
  v.extendEndUntil(sep);
  keepBegin(v, begin);
}

template <class Sep, class Finder> void fieldTo(Value &v, Sep &sep, int32_t n, Finder finder) {
  if (finder == nullptr)
    return fieldRange(v, sep, n, 0);
  caretToField(v, sep, n);
  int32_t begin = v.selBegin;
  finder(v, sep);
  keepBegin(v, begin);
}

template <class Sep, class Finder>
void between(Value &v, Sep &sep, Finder beginFinder, Finder endFinder) {
  if (beginFinder == nullptr && endFinder == nullptr)
    return fieldRange(v, sep, 0, 0);
  if (beginFinder == nullptr)
    return fieldTo(v, sep, 0, endFinder);
  if (endFinder == nullptr)
    return toField(v, sep, beginFinder, 0);
  beginFinder(v, sep);
  int32_t begin = v.selBegin;
  endFinder(v, sep);
  keepBegin(v, begin);
}

template <class Sep, class Finder> void fieldOrApply(Value &v, Sep &sep, Finder finder) {
  if (finder == nullptr)
    return oneField(v, sep, 0);
  finder(v, sep);
  v.selectionMoved();
}

} // namespace

void Value::selectBetween(Predicate sep, PredicateFinder beginFinder, PredicateFinder endFinder) {
  between(*this, sep, beginFinder, endFinder);
}
void Value::selectToField(Predicate sep, PredicateFinder finder, int32_t n) {
  toField(*this, sep, finder, n);
}
void Value::selectFieldTo(Predicate sep, int32_t n, PredicateFinder finder) {
  fieldTo(*this, sep, n, finder);
}
void Value::selectFields(Predicate sep, int32_t first, int32_t last) {
  fieldRange(*this, sep, first, last);
}
void Value::selectBetween(Blob &sep, SetFinder beginFinder, SetFinder endFinder) {
  between(*this, sep, beginFinder, endFinder);
}
void Value::selectToField(Blob &sep, SetFinder finder, int32_t n) {
  toField(*this, sep, finder, n);
}
void Value::selectFieldTo(Blob &sep, int32_t n, SetFinder finder) {
  fieldTo(*this, sep, n, finder);
}
void Value::selectFields(Blob &sep, int32_t first, int32_t last) {
  fieldRange(*this, sep, first, last);
}
void Value::selectFieldOrApply(Predicate sep, PredicateFinder finder) {
  fieldOrApply(*this, sep, finder);
}
void Value::selectFieldOrApply(Blob &sep, SetFinder finder) {
  fieldOrApply(*this, sep, finder);
}
void Value::selectField(Predicate sep, int32_t n) {
  oneField(*this, sep, n);
}
void Value::selectField(Blob &sep, int32_t n) {
  oneField(*this, sep, n);
}

void Value::selectField(const char *sep, int32_t n) {
  Blob s(sep);
  selectField(s, n);
}

void Value::selectFieldOrApply(const char *sep, SetFinder finder) {
  Blob s(sep);
  selectFieldOrApply(s, finder);
}

} // namespace dvl
