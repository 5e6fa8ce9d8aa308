// Blob::compare, the one ordering of whole values (it orders the keys of a
// DATA), and Blob::compareText, the letter order of two texts.
//
// The classes, least first: empty values, numbers (numeric texts and booleans
// included), texts and raw bytes, pointers, function references.
#include "dvl/core/blob.h"
#include "dvl/core/value.h"
#include "dvl/text/char_class.h"

#include <cstring>
#include <initializer_list>
#include <typeinfo>

namespace dvl {
namespace {

// The operand as compare sees it. A numeric text or a boolean becomes a Real
// in place. A value that delivers its content in pieces (a file) is read whole
// into a copy instead, so that its piece buffer is never replaced.
Blob &numericForm(Blob &value, Blob &whole) {
  Blob numbers;
  if (value.tag == Real)
    return value;
  if (value.startReading()) {
    whole.assign(value);
    whole.parseReals(numbers);
    return whole.tag == Real ? whole : value;
  }
  value.parseReals(numbers);
  return value;
}

int compareReals(const Blob &a, const Blob &b) {
  uint32_t na = a.realCount();
  uint32_t nb = b.realCount();
  for (uint32_t i = 0; i < na && i < nb; ++i) {
    double x = a.realAt(i);
    double y = b.realAt(i);
    if (!(x == y))
      return x < y ? -1 : 1; // an unordered pair (NaN) counts as greater
  }
  if (na == nb)
    return 0;
  return na < nb ? -1 : 1;
}

uintptr_t addressOf(const Blob &b) {
  uintptr_t address = 0;
  std::memcpy(&address, b.data(), b.size < sizeof address ? b.size : sizeof address);
  return address;
}

int compareAddresses(const Blob &a, const Blob &b) {
  uintptr_t x = addressOf(a);
  uintptr_t y = addressOf(b);
  return x == y ? 0 : (x < y ? -1 : 1);
}

bool isTextLike(const Blob &b) {
  return b.tag == Text || b.tag == Raw;
}

// Walks the text of a value, following its pieces when it delivers them.
class TextCursor {
public:
  explicit TextCursor(Blob &value) : value(value), pieces(value.startReading()) {
    // A piecewise value's pieces are text already; converting it would
    // restart its reading.
    if (!pieces && value.tag != Text)
      value.toText();
    point();
  }
  bool next(unsigned char &c) {
    while (at == end) {
      if (!pieces || !value.nextPiece(false))
        return false;
      point();
    }
    c = *at++;
    return true;
  }

private:
  void point() {
    at = value.data();
    end = at + value.size;
  }
  Blob &value;
  bool pieces;
  const unsigned char *at = nullptr;
  const unsigned char *end = nullptr;
};

// Whether reading b is plain: its class keeps Blob's own isEmpty and
// startReading, so that b is empty exactly when its size is 0 and reading
// it changes nothing. A class that refreshes its content when it is read
// (a file stream, the clock value) is not plain.
bool readsPlainly(const Blob &b) {
  const std::type_info &type = typeid(b);
  return type == typeid(Blob) || type == typeid(Value);
}

bool isUpper(unsigned char c) {
  return c >= 'A' && c <= 'Z';
}

} // namespace

int Blob::compare(Blob &other) {
  // Two numbers, as the keys of a DATA mostly are: the steps below would
  // come to the same comparison, without anything to read or convert.
  if (tag == Real && other.tag == Real && size != 0 && other.size != 0 && readsPlainly(*this) &&
      readsPlainly(other))
    return compareReals(*this, other);
  if (isEmpty())
    return other.isEmpty() ? 0 : -1;
  if (other.isEmpty())
    return 1;

  Blob mineWhole, otherWhole;
  Blob &a = numericForm(*this, mineWhole);
  Blob &b = numericForm(other, otherWhole);

  if (a.tag == Real && b.tag == Real)
    return compareReals(a, b);
  if (a.tag == Real)
    return -1;
  if (b.tag == Real)
    return 1;
  if (isTextLike(a) && isTextLike(b))
    return compareText(other);
  if (isTextLike(a))
    return -1;
  if (isTextLike(b))
    return 1;
  for (int32_t kind : {int32_t(Pointer), int32_t(FuncRef)}) {
    if (a.tag == kind && b.tag == kind)
      return compareAddresses(a, b);
    if (a.tag == kind)
      return -1;
    if (b.tag == kind)
      return 1;
  }
  return a.tag == b.tag ? 0 : (a.tag < b.tag ? -1 : 1);
}

int Blob::compareText(Blob &other) {
  TextCursor mine(*this);
  TextCursor theirs(other);
  for (;;) {
    unsigned char a = 0, b = 0;
    bool haveA = mine.next(a);
    bool haveB = theirs.next(b);
    if (!haveA || !haveB)
      return haveA == haveB ? 0 : (haveA ? 1 : -1);
    auto la = static_cast<signed char>(chars::foldAscii(a));
    auto lb = static_cast<signed char>(chars::foldAscii(b));
    if (la != lb)
      return la < lb ? -1 : 1;
    // The same letter in two cases: lower case first, and that decides.
    if (isUpper(a) != isUpper(b))
      return isUpper(a) ? 1 : -1;
  }
}

} // namespace dvl
