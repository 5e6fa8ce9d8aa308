// Blob::parseReals and Blob::asReal: reading the numbers of a value.
//
// A text is read as a comma-separated list of numbers: decimal with an
// optional point and a three-digit exponent, hexadecimal after "0x", negative
// in parentheses, or one of the bracketed names <true>, <false>, <Infinity>
// and <Not-a-Number>. A text that reads to its end this way is numeric and is
// replaced by its numbers in place; any other text keeps its characters.
#include "dvl/core/blob.h"
#include "dvl/core/constants.h"
#include "dvl/core/powers_of_ten.h"
#include "dvl/text/char_class.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace dvl {
namespace {

// What one character did to the number being read.
enum class Step {
  Continue,  // part of the number
  Blank,     // a blank before the number: skipped, but the text is not numeric
  Separator, // a comma: the number ends, the next one begins after it
  Invalid,   // the number (and the reading) ends after this character
};

struct Name {
  const Blob *text;
  double value;
};

const Name *nameStartingWith(unsigned char c) {
  static const Name names[] = {
      {&trueText(), 1},
      {&falseText(), 0},
      {&infinityText(), std::numeric_limits<double>::infinity()},
      {&notANumberText(), std::numeric_limits<double>::quiet_NaN()},
  };
  for (const Name &name : names)
    if (chars::foldAscii(name.text->data()[1]) == c)
      return &name;
  return nullptr;
}

// The state of one number while its characters are read.
class NumberReader {
public:
  // c is already folded to lower case; last tells whether it is the last
  // character of the whole text.
  Step feed(unsigned char c, bool last);
  // Ends the number and returns its value; clears numeric when the number
  // turns out incomplete.
  double finish(bool &numeric);
  // Reads one number of the plain decimal form ([sign] digits [. digits]
  // [e [sign] digits], p < end) exactly as feed() would, character by
  // character, and leaves p after it. False when the text strays from that
  // form before the number is complete.
  bool readPlain(const unsigned char *&p, const unsigned char *end);

private:
  bool started() const {
    return signPlus || signMinus || leadingZero || digitSeen || pointSeen || exponentSeen ||
           exponentMinus || exponentPlus || hex || openParen || closeParen;
  }
  Step feedName(unsigned char c);
  Step feedDigit(unsigned value);
  // The power of ten the digits read as an integer are to be scaled by:
  // the exponent, less the fraction digits, plus the dropped digits.
  int64_t decimalExponent() const;

  double x = 0;
  bool signPlus = false, signMinus = false, leadingZero = false, digitSeen = false;
  bool pointSeen = false, exponentSeen = false, exponentMinus = false, exponentPlus = false;
  bool hex = false, openParen = false, closeParen = false;
  // Position within a bracketed name; 0 outside one.
  uint32_t namePosition = 0;
  const Name *name = nullptr;
  bool nameDone = false;
  // A digit after the hexadecimal mark, so that "0x" alone is no number.
  bool hexDigitSeen = false;
  uint32_t fractionDigits = 0;
  // Integer digits beyond the range of a double, scaled back in at the end.
  uint32_t droppedDigits = 0;
  int exponentDigits = 0;
  unsigned lastExponentDigits[3] = {0, 0, 0}; // hundreds, tens, units
};

Step NumberReader::feed(unsigned char c, bool last) {
  // A completed name counts as started, so that a list such as
  // "<Infinity>,1" (the text of a list of reals) reads back as two numbers.
  if (c == ',' && (started() || nameDone) && !last)
    return Step::Separator;
  if (namePosition >= 1)
    return feedName(c);
  // Nothing but a comma may follow a closing parenthesis.
  if (closeParen)
    return Step::Invalid;
  switch (c) {
  case ' ':
    return started() ? Step::Invalid : Step::Blank;
  case '+':
  case '-':
    if (exponentSeen) {
      if (exponentPlus || exponentMinus || exponentDigits > 0)
        return Step::Invalid;
      (c == '+' ? exponentPlus : exponentMinus) = true;
    } else {
      if (started())
        return Step::Invalid;
      (c == '+' ? signPlus : signMinus) = true;
    }
    return Step::Continue;
  case '(':
    if (started())
      return Step::Invalid;
    openParen = true;
    return Step::Continue;
  case ')':
    if (!openParen || hex || !(digitSeen || leadingZero) || signPlus || signMinus)
      return Step::Invalid;
    closeParen = true;
    return Step::Continue;
  case '.':
    if (pointSeen || exponentSeen || hex)
      return Step::Invalid;
    pointSeen = true;
    return Step::Continue;
  case '<':
    if (digitSeen || pointSeen || leadingZero || exponentSeen || hex || openParen)
      return Step::Invalid;
    namePosition = 1;
    return Step::Continue;
  case 'x':
    if (!leadingZero || signPlus || signMinus || digitSeen || pointSeen || exponentSeen ||
        openParen || hex)
      return Step::Invalid;
    hex = true;
    return Step::Continue;
  default:
    break;
  }
  if (c >= '0' && c <= '9')
    return feedDigit(c - '0');
  if (c == 'e' && !hex) {
    if (!(digitSeen || leadingZero) || exponentSeen)
      return Step::Invalid;
    exponentSeen = true;
    return Step::Continue;
  }
  if (c >= 'a' && c <= 'f' && hex)
    return feedDigit(c - 'a' + 10);
  return Step::Invalid;
}

Step NumberReader::feedName(unsigned char c) {
  if (namePosition == 1) {
    name = nameStartingWith(c);
    if (name == nullptr)
      return Step::Invalid;
    namePosition = 2;
    return Step::Continue;
  }
  const Blob &text = *name->text;
  if (namePosition >= text.size || chars::foldAscii(text.data()[namePosition]) != c)
    return Step::Invalid;
  if (++namePosition == text.size) {
    x = name->value;
    nameDone = true;
  }
  return Step::Continue;
}

Step NumberReader::feedDigit(unsigned value) {
  if (exponentSeen) {
    if (exponentDigits == 3)
      return Step::Invalid;
    lastExponentDigits[0] = lastExponentDigits[1];
    lastExponentDigits[1] = lastExponentDigits[2];
    lastExponentDigits[2] = value;
    ++exponentDigits;
    return Step::Continue;
  }
  if (hex)
    hexDigitSeen = true;
  if (value == 0 && !digitSeen && !pointSeen) {
    leadingZero = true;
    return Step::Continue;
  }
  digitSeen = true;
  // Two statements, so that no compiler fuses them into one rounding step
  // and every platform accumulates the same value.
  double scaled = x * (hex ? 16 : 10);
  scaled += value;
  if (std::isinf(scaled) && !hex) {
    // Past the range of a double a further digit only scales the value: an
    // integer digit is counted and applied at the end, where an exponent may
    // bring the value back into range; a fraction digit is below the
    // precision of what was read and is dropped.
    if (!pointSeen)
      ++droppedDigits;
    return Step::Continue;
  }
  x = scaled;
  if (pointSeen)
    ++fractionDigits;
  return Step::Continue;
}

int64_t NumberReader::decimalExponent() const {
  int64_t e = 0;
  if (exponentSeen && exponentDigits != 0) {
    unsigned h = lastExponentDigits[0] < 3 ? lastExponentDigits[0] : 3;
    e = 100 * h + 10 * lastExponentDigits[1] + lastExponentDigits[2];
    if (exponentMinus)
      e = -e;
  }
  return e - int64_t(fractionDigits) + int64_t(droppedDigits);
}

double NumberReader::finish(bool &numeric) {
  if (!(digitSeen || leadingZero || nameDone) || (hex && !hexDigitSeen))
    numeric = false; // a sign, a point or a bracket alone is no number

  // The digits as an integer, and whether every scaling step below keeps
  // the value a normal double.
  const double digits = x;
  bool inRange = true;
  auto track = [&inRange](double v) { inRange = inRange && std::isnormal(v); };

  uint32_t f = fractionDigits;
  if (f % 10 != 0) // a division by 1 would change nothing
    x /= powers::units[f % 10];
  if (f >= 10)
    x /= powers::tens[f / 10 % 10];
  // Hundreds of fraction digits in steps of at most 10^300, so that even a
  // very long fraction comes out right (it underflows towards 0).
  for (uint32_t h = f / 100; h != 0 && x != 0;) {
    uint32_t step = h < 3 ? h : 3;
    x /= powers::hundreds[step];
    h -= step;
  }
  track(x);

  if (exponentSeen) {
    if (exponentDigits == 0) {
      numeric = false;
    } else {
      unsigned h = lastExponentDigits[0] < 3 ? lastExponentDigits[0] : 3;
      unsigned t = lastExponentDigits[1];
      unsigned u = lastExponentDigits[2];
      double scale = exponentMinus ? powers::unitsInverse[u] * powers::tensInverse[t] *
                                         powers::hundredsInverse[h]
                                   : powers::units[u] * powers::tens[t] * powers::hundreds[h];
      track(scale);
      x *= scale;
      track(x);
    }
  }

  for (uint32_t n = droppedDigits; n != 0 && x != 0 && !std::isinf(x);) {
    uint32_t step = n < 9 ? n : 9;
    x *= powers::units[step];
    n -= step;
  }
  track(x);

  // A step that left the normal range lost digits that the steps after it
  // needed (1e-324 as a product of powers is 0, though 4.9E-324 is a
  // double), or made 0 times an infinite power NaN. Then the whole scale
  // goes again, in steps that cannot; within the range the product of
  // powers above stands.
  if (!inRange && std::isfinite(digits))
    x = powers::scaleByPowerOfTen(digits, decimalExponent());

  if ((signMinus || closeParen) && x != 0)
    x = -x;
  return x;
}

constexpr bool isDigit(unsigned char c) noexcept {
  return c >= '0' && c <= '9';
}

// Below 2^53 every step x * 10 + digit of feedDigit is exact in doubles, so
// digits gathered as an integer up to there, converted once, give the very
// double those steps would give. Past this value a step could leave 2^53.
constexpr uint64_t ExactLimit = (uint64_t(1) << 53) / 10 - 1;

bool NumberReader::readPlain(const unsigned char *&p, const unsigned char *end) {
  if (*p == '+' || *p == '-') {
    (*p == '+' ? signPlus : signMinus) = true;
    ++p;
  }
  uint64_t whole = 0; // x, while exact
  bool exact = true;
  auto digits = [&] {
    for (; p != end && isDigit(*p); ++p) {
      unsigned value = *p - '0';
      if (exact) {
        if (value == 0 && !digitSeen && !pointSeen) {
          leadingZero = true;
          continue;
        }
        if (whole <= ExactLimit) {
          digitSeen = true;
          whole = whole * 10 + value;
          if (pointSeen)
            ++fractionDigits;
          continue;
        }
        x = static_cast<double>(whole);
        exact = false;
      }
      feedDigit(value);
    }
  };
  digits();
  if (p != end && *p == '.') {
    pointSeen = true;
    ++p;
    digits();
  }
  if (exact)
    x = static_cast<double>(whole);
  if (!(digitSeen || leadingZero))
    return false;
  if (p != end && (*p | 0x20) == 'e') {
    exponentSeen = true;
    ++p;
    if (p != end && (*p == '+' || *p == '-')) {
      (*p == '+' ? exponentPlus : exponentMinus) = true;
      ++p;
    }
    for (; p != end && isDigit(*p); ++p)
      if (feedDigit(*p - '0') == Step::Invalid)
        return false;
    if (exponentDigits == 0)
      return false;
  }
  return true;
}

// The capacity that setRealAt(x, i) for i = 0 ... count - 1 leaves in an
// empty Blob (0 while the reals fit inline), following its growth rule.
uint32_t capacityAfterAppending(uint32_t count) {
  uint32_t size = 0, capacity = 0;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t need = 8 * (i + 1);
    if (size != 0 && need > Blob::InlineSize && need > capacity)
      capacity = Blob::capacityFor(size + (need - size > 32 ? need - size : 32));
    size = need;
  }
  return capacity;
}

// Texts this long could make more numbers than a Blob may hold; the general
// reading raises the memory error for them at the right element.
constexpr uint32_t PlainListLimit = Blob::MaxSize / 8;

// Nearly every numeric text is a list of plain decimal numbers separated by
// commas ("146.52", "1,2,3", "-1.5e-3"); such a text, held in one piece, is
// read here without the character-by-character machinery, into room made
// once for all its numbers, and numbers ends up exactly as the general
// reading leaves it, capacity included. As soon as the text strays from that
// form, numbers is emptied and false returned: the general reading then
// starts over, so the result never depends on which way was taken.
bool readPlainList(const unsigned char *p, const unsigned char *end, Blob &numbers) {
  if (end - p > PlainListLimit)
    return false;
  const auto count = static_cast<uint32_t>(1 + std::count(p, end, ','));
  const uint32_t capacity = capacityAfterAppending(count);
  unsigned char *slots = numbers.reserve(capacity == 0 ? 8 * count : capacity - 8);
  for (uint32_t i = 0; i < count; ++i) {
    NumberReader reader;
    if (!reader.readPlain(p, end))
      break;
    bool numeric = true;
    double x = reader.finish(numeric);
    if (!numeric)
      break;
    std::memcpy(slots + 8 * size_t(i), &x, sizeof x);
    if (p == end) {
      if (i + 1 != count)
        break;
      numbers.size = 8 * count;
      numbers.tag = Real;
      return true;
    }
    if (*p != ',' || p + 1 == end)
      break;
    ++p;
  }
  numbers.reset();
  return false;
}

} // namespace

void Blob::parseReals(Blob &out) {
  if (isEmpty()) {
    out.reset();
    out.setRealAt(0, 0);
    return;
  }
  switch (tag) {
  case Boolean:
    setRealAt(data()[0] != 0 ? 1 : 0, 0);
    out.assign(*this);
    return;
  case Real:
    out.assign(*this);
    return;
  case Text:
    break;
  default:
    out.reset();
    out.setRealAt(0, 0);
    return;
  }

  Blob numbers;
  uint32_t count = 0;
  bool numeric = true;
  bool reading = true;
  NumberReader reader;
  auto endNumber = [&] {
    numbers.setRealAt(reader.finish(numeric), count++);
    reader = NumberReader();
    if (!numeric)
      reading = false;
  };
  // A character is handled once the next one is known, so that the reader
  // can tell the last character of the text (a trailing comma is invalid).
  auto handle = [&](unsigned char c, bool last) {
    switch (reader.feed(chars::foldAscii(c), last)) {
    case Step::Continue:
      break;
    case Step::Blank:
      numeric = false;
      break;
    case Step::Separator:
      endNumber();
      break;
    case Step::Invalid:
      numeric = false;
      endNumber();
      break;
    }
  };

  const bool pieces = startReading();
  if (!pieces && readPlainList(data(), data() + size, numbers)) {
    takeFrom(numbers);
    out.assign(*this);
    return;
  }
  bool havePending = false;
  unsigned char pending = 0;
  do {
    const unsigned char *p = data();
    const unsigned char *end = p + size;
    for (; p != end && reading; ++p) {
      if (havePending)
        handle(pending, false);
      pending = *p;
      havePending = true;
    }
  } while (reading && pieces && nextPiece(false));
  if (reading && havePending)
    handle(pending, true);
  if (reading)
    endNumber();

  // A value that delivers its content in pieces (a file) keeps its content:
  // its storage holds only one piece, which must not be replaced by numbers.
  if (numeric && !pieces) {
    takeFrom(numbers);
    out.assign(*this);
  } else {
    out.takeFrom(numbers);
  }
}

double Blob::asReal() {
  Blob numbers;
  parseReals(numbers);
  return numbers.realAt(0);
}

} // namespace dvl
