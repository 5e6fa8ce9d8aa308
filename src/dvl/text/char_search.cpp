// Character searches: move the selection to the next (or previous) byte that
// matches a predicate or belongs to a character set, or extend one end of the
// selection over a run of such bytes. The text is never changed and never
// read outside [0, length).
#include "dvl/core/value.h"
#include "dvl/text/char_scan.h"
#include "dvl/text/selection_range.h"
#include "dvl/text/text_bytes.h"

namespace dvl {
namespace {

using charscan::isForward;
using charscan::MembershipTable;
using charscan::place;
using charscan::Search;
using charscan::stopsOnMatch;

// First index in [from, length) whose byte satisfies stop, else the length.
template <class Stop> int32_t scanForward(text::Bytes t, int32_t from, const Stop &stop) {
  for (int32_t i = from; i < t.length; ++i)
    if (stop(t[i]))
      return i;
  return t.length;
}

// Nearest index below from whose byte satisfies stop, else -1.
template <class Stop> int32_t scanBackward(text::Bytes t, int32_t from, const Stop &stop) {
  for (int32_t i = from - 1; i >= 0; --i)
    if (stop(t[i]))
      return i;
  return -1;
}

// A set search: an empty set, or an origin at the text end, finds nothing.
int32_t scanSet(text::Bytes t, int32_t from, text::Bytes set, bool forward, bool stopOnMember) {
  int32_t none = forward ? t.length : -1;
  if (set.length == 0 || (forward ? from >= t.length : from <= 0))
    return none;
  if (set.length == 1) {
    unsigned char c = set[0];
    auto stop = [c, stopOnMember](unsigned char b) { return (b == c) == stopOnMember; };
    return forward ? scanForward(t, from, stop) : scanBackward(t, from, stop);
  }
  MembershipTable table(set.data, set.length, stopOnMember);
  return forward ? scanForward(t, from, table) : scanBackward(t, from, table);
}

int32_t scanPredicate(text::Bytes t, int32_t from, Predicate p, bool forward, bool stopOn) {
  auto stop = [p, stopOn](unsigned char b) { return p(b) == stopOn; };
  return forward ? scanForward(t, from, stop) : scanBackward(t, from, stop);
}

int32_t originFor(Value &v, Search s, int32_t length) {
  return isForward(s) ? selection::forwardOrigin(v, length) : selection::backwardOrigin(v, length);
}

void searchSet(Value &v, Search s, Blob &setValue) {
  text::Bytes set = text::bytesOf(setValue);
  text::Bytes t = text::searchedText(v);
  int32_t from = originFor(v, s, t.length);
  place(v, s, scanSet(t, from, set, isForward(s), stopsOnMatch(s)), t.length);
}

// A null predicate stands for the one-byte set "0", the text of the number 0.
void searchPredicate(Value &v, Search s, Predicate p) {
  if (p == nullptr) {
    Blob zero("0");
    searchSet(v, s, zero);
    return;
  }
  text::Bytes t = text::searchedText(v);
  int32_t from = originFor(v, s, t.length);
  place(v, s, scanPredicate(t, from, p, isForward(s), stopsOnMatch(s)), t.length);
}

} // namespace

void Value::selectNextMatch(Predicate p) {
  searchPredicate(*this, Search::NextMatch, p);
}
void Value::selectNextMatch(Blob &set) {
  searchSet(*this, Search::NextMatch, set);
}
void Value::extendEndWhile(Predicate p) {
  searchPredicate(*this, Search::EndWhile, p);
}
void Value::extendEndWhile(Blob &set) {
  searchSet(*this, Search::EndWhile, set);
}
void Value::extendEndUntil(Predicate p) {
  searchPredicate(*this, Search::EndUntil, p);
}
void Value::extendEndUntil(Blob &set) {
  searchSet(*this, Search::EndUntil, set);
}
void Value::extendEndThrough(Predicate p) {
  searchPredicate(*this, Search::EndThrough, p);
}
void Value::extendEndThrough(Blob &set) {
  searchSet(*this, Search::EndThrough, set);
}
void Value::selectPreviousMatch(Predicate p) {
  searchPredicate(*this, Search::PreviousMatch, p);
}
void Value::selectPreviousMatch(Blob &set) {
  searchSet(*this, Search::PreviousMatch, set);
}
void Value::extendBeginWhile(Predicate p) {
  searchPredicate(*this, Search::BeginWhile, p);
}
void Value::extendBeginWhile(Blob &set) {
  searchSet(*this, Search::BeginWhile, set);
}
void Value::extendBeginUntil(Predicate p) {
  searchPredicate(*this, Search::BeginUntil, p);
}
void Value::extendBeginUntil(Blob &set) {
  searchSet(*this, Search::BeginUntil, set);
}
void Value::extendBeginThrough(Predicate p) {
  searchPredicate(*this, Search::BeginThrough, p);
}
void Value::extendBeginThrough(Blob &set) {
  searchSet(*this, Search::BeginThrough, set);
}

// The set forms for a set given as a C string.
void Value::selectNextMatch(const char *set) {
  Blob s(set);
  selectNextMatch(s);
}

void Value::extendEndWhile(const char *set) {
  Blob s(set);
  extendEndWhile(s);
}

void Value::extendEndUntil(const char *set) {
  Blob s(set);
  extendEndUntil(s);
}

void Value::extendEndThrough(const char *set) {
  Blob s(set);
  extendEndThrough(s);
}

void Value::selectPreviousMatch(const char *set) {
  Blob s(set);
  selectPreviousMatch(s);
}

void Value::extendBeginWhile(const char *set) {
  Blob s(set);
  extendBeginWhile(s);
}

void Value::extendBeginUntil(const char *set) {
  Blob s(set);
  extendBeginUntil(s);
}

void Value::extendBeginThrough(const char *set) {
  Blob s(set);
  extendBeginThrough(s);
}

} // namespace dvl
