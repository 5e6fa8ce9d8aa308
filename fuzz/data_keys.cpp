// Keys for the DATA fuzz target.
#include "data_keys.h"

#include "fuzz_check.h"

#include <cstdio>

namespace fuzz {
namespace {

// Builds every fuzz key twice from the same bytes: readKey writes one spelling into the caller's
// Blob and returns the normal form that spelling must equal. A map ordered by RefKeyLess holds the
// normal forms, comparing numbers as doubles and texts through Blob::compare. storeKey turns a
// normal form back into a Blob.
RefKey numberKey(double x) {
  RefKey key;
  key.number = x;
  return key;
}

void setText(dvl::Blob &out, const std::string &text) {
  out.setText(text.data(), uint32_t(text.size()));
}

// A text that no reading takes for a number: its first character is
// invalid at the start of a number (a letter, a punctuation mark, a byte
// above ASCII) or a blank, which makes the text non-numeric however it goes
// on.
std::string nonNumericText(ByteReader &in) {
  // Both tables are brace lists without a terminating zero, so sizeof is the number of characters
  // to choose from.
  static const char firsts[] = {'a', 'A', 'b', 'B', 'z', 'Z', ' ', '_', '~', '\xC3'};
  static const char rest[] = {'a', 'A', 'b', 'B', '0', '9', ' ', ',', '.', '-', '\xE9'};
  std::string text(1, firsts[in.next() % sizeof firsts]);
  unsigned length = in.next() % 4;
  for (unsigned i = 0; i < length; ++i)
    text += rest[in.next() % sizeof rest];
  return text;
}

} // namespace

// Keys are equal when neither is less, so "7" and "007", both read as 7, share one map entry.
bool RefKeyLess::operator()(const RefKey &a, const RefKey &b) const {
  if (a.isText != b.isText)
    return !a.isText;
  if (!a.isText)
    return a.number < b.number;
  dvl::Blob x, y;
  setText(x, a.text);
  setText(y, b.text);
  return x.compare(y) < 0;
}

void storeKey(const RefKey &key, dvl::Blob &out) {
  if (key.isText)
    setText(out, key.text);
  else
    out = key.number;
}

RefKey readKey(ByteReader &in, dvl::Blob &out, bool &empty) {
  empty = false;
  const unsigned form = in.next() % 13;
  const int n = in.next();
  char text[32];
  switch (form) {
  case 0:
    out = n - 8;
    return numberKey(n - 8);
  // n = 22 gives width 2 and value 7, hence "07".
  case 1: {
    // Leading zeros: "7", "07", "007".
    std::snprintf(text, sizeof text, "%0*d", 1 + n % 3, n / 3);
    setText(out, text);
    return numberKey(n / 3);
  }
  case 2:
    std::snprintf(text, sizeof text, "+%d", n);
    setText(out, text);
    return numberKey(n);
  case 3:
    // The negation is done on an int, so "-0" gets the plain key 0.
    std::snprintf(text, sizeof text, "-%d", n);
    setText(out, text);
    return numberKey(-n);
  case 4:
    std::snprintf(text, sizeof text, "(%d)", n);
    setText(out, text);
    return numberKey(-n);
  case 5:
    std::snprintf(text, sizeof text, "%d.5", n);
    setText(out, text);
    return numberKey(n + 0.5);
  case 6:
    out = n + 0.5;
    return numberKey(n + 0.5);
  case 7:
    std::snprintf(text, sizeof text, n % 2 ? "0x%X" : "0x%x", n);
    setText(out, text);
    return numberKey(n);
  case 8:
    setText(out, n % 2 ? "<TRUE>" : "<false>");
    return numberKey(n % 2);
  case 9:
    // n = 37 gives "7e1", the key 70.
    std::snprintf(text, sizeof text, "%de1", n % 30);
    setText(out, text);
    return numberKey(n % 30 * 10);
  case 12:
    // n = 16 gives the empty key, n = 17 a text as in forms 10 and 11. The RefKey returned here
    // reads as number 0, so callers must test empty first.
    if (n % 8 == 0) {
      out.reset();
      empty = true;
      return RefKey();
    }
    [[fallthrough]];
  default: {
    RefKey key;
    key.isText = true;
    key.text = nonNumericText(in);
    setText(out, key.text);
    return key;
  }
  }
}

std::string describeKey(const RefKey &key) {
  return key.isText ? "text \"" + printable(key.text) + "\"" : describe("number ", key.number);
}

} // namespace fuzz
