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

#include <cmath>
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

private:
  bool started() const {
    return signPlus || signMinus || leadingZero || digitSeen || pointSeen || exponentSeen ||
           exponentMinus || exponentPlus || hex || openParen || closeParen;
  }
  Step feedName(unsigned char c);
  Step feedDigit(unsigned value);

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

double NumberReader::finish(bool &numeric) {
  if (!(digitSeen || leadingZero || nameDone) || (hex && !hexDigitSeen))
    numeric = false; // a sign, a point or a bracket alone is no number

  uint32_t f = fractionDigits;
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
      x *= scale;
    }
  }

  for (uint32_t n = droppedDigits; n != 0 && x != 0 && !std::isinf(x);) {
    uint32_t step = n < 9 ? n : 9;
    x *= powers::units[step];
    n -= step;
  }

  if ((signMinus || closeParen) && x != 0)
    x = -x;
  return x;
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
