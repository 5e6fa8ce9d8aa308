// Blob::formatReal: the text of a double with at most 15 significant digits,
// in fixed form where that reads naturally and in exponent form (1E+015)
// otherwise. The digits are produced in plain double arithmetic, step by step,
// so that every platform writes the same text for the same number.
#include "dvl/core/blob.h"
#include "dvl/core/constants.h"
#include "dvl/core/powers_of_ten.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

namespace dvl {
namespace {

// Room made once for the text; the longest (a sign, 15 digits, the point
// and "E-324") takes 22.
constexpr uint32_t MaxChars = 23;

enum class Form { Fixed, SmallFixed, Exponent };

// The largest number of d significant digits (index d - 1) that does not
// exceed the largest double, 1.7976931348623157E+308. A number above it is
// written as this text: rounded to d digits it would be either this text or
// one beyond the range of doubles, which reads back as an infinity.
constexpr double largestText[15] = {1e308,
                                    1.7e308,
                                    1.79e308,
                                    1.797e308,
                                    1.7976e308,
                                    1.79769e308,
                                    1.797693e308,
                                    1.7976931e308,
                                    1.79769313e308,
                                    1.797693134e308,
                                    1.7976931348e308,
                                    1.79769313486e308,
                                    1.797693134862e308,
                                    1.7976931348623e308,
                                    1.79769313486231e308};

unsigned char *copyText(unsigned char *p, const Blob &text) {
  std::memcpy(p, text.data(), text.size);
  return p + text.size;
}

// Scales x into [1, 10) by the nearest doubles to powers of ten and returns
// the decimal exponent taken out. x may land just below 1 or at 10; the
// rounding step absorbs both.
int takeExponent(double &x) {
  int e = 0;
  if (x >= 1) {
    while (x >= powers::hundreds[1]) {
      x *= powers::hundredsInverse[1];
      e += 100;
    }
    while (x >= powers::tens[1]) {
      x *= powers::tensInverse[1];
      e += 10;
    }
    while (x >= 10) {
      x *= powers::unitsInverse[1];
      e += 1;
    }
    return e;
  }
  while (x <= powers::hundredsInverse[1]) {
    x *= powers::hundreds[1];
    e -= 100;
  }
  while (x <= powers::tensInverse[1]) {
    x *= powers::tens[1];
    e -= 10;
  }
  while (x <= powers::unitsInverse[1]) {
    x *= 10;
    e -= 1;
  }
  x *= 10;
  return e - 1;
}

} // namespace

void Blob::formatReal(double x, int digits, bool forceExponent) {
  const int d = digits < 1 ? 1 : (digits > 15 ? 15 : digits);
  unsigned char *const start = extend(MaxChars);
  unsigned char *p = start;
  unsigned char *end = start;

  if (std::isnan(x) || std::isinf(x) || x == 0) {
    if (std::isnan(x)) {
      p = copyText(p, notANumberText());
    } else if (std::isinf(x)) {
      if (x < 0)
        *p++ = '-';
      p = copyText(p, infinityText());
    } else {
      *p++ = '0';
      if (forceExponent) {
        std::memcpy(p, "E+000", 5);
        p += 5;
      }
    }
    size += uint32_t(p - start);
    tag = Text;
    return;
  }

  if (x < 0) {
    *p++ = '-';
    x = -x;
  }
  if (x > largestText[d - 1])
    x = largestText[d - 1];
  // Where the decimal point goes: after the first digit unless the form
  // chosen below moves it.
  unsigned char *point = p + 1;
  int e = 0;
  int zeros = 0;
  unsigned char *leadingZero = nullptr; // the "0" of "0." in the small form

  Form form;
  if (!forceExponent && x >= 1 && x < powers::exact(15)) {
    form = Form::Fixed;
    int k = 1;
    for (int t = 1; t <= 14; ++t)
      if (x >= powers::exact(t))
        ++k;
    point += k - 1;
    x /= powers::exact(k - 1);
  } else if (!forceExponent && x >= 1e-4 && x < 1) {
    form = Form::SmallFixed;
    leadingZero = p;
    *p++ = '0';
    point = p;
    *p++ = '.';
    for (double threshold : {1e-1, 1e-2, 1e-3}) {
      if (!(x < threshold))
        break;
      *p++ = '0';
      ++zeros;
    }
    x *= powers::units[zeros + 1];
    end = p;
  } else {
    form = Form::Exponent;
    e = takeExponent(x);
  }

  x += powers::halfDigit[15 - d];

  if (x >= 10) {
    // The rounding carried into a new leading digit.
    switch (form) {
    case Form::Exponent:
      *p++ = '1';
      ++e;
      end = p;
      break;
    case Form::SmallFixed:
      if (zeros > 0) {
        p[-1] = '1';
        end = p;
      } else {
        // 0.99... rounds to 1: the text ends before the point.
        *leadingZero = '1';
        end = point;
      }
      break;
    case Form::Fixed:
      *p++ = '1';
      *p++ = '0';
      ++point;
      end = p;
      break;
    }
  } else {
    for (int i = 0; i < d; ++i) {
      if (p >= point) {
        // Whatever is left would round away at 15 significant digits.
        if (x <= powers::halfDigit[i])
          break;
        if (p == point)
          *p++ = '.';
      }
      int digit = int(x);
      if (digit > 9)
        digit = 9;
      *p++ = static_cast<unsigned char>('0' + digit);
      x = (x - digit) * 10;
      // Trailing zeros after the point (and a point with nothing after it)
      // are dropped; integer digits always stay.
      if (p <= point || digit != 0)
        end = p;
    }
  }

  if (end < point) {
    // Fewer significant digits than integer places: fill with zeros.
    p = end;
    while (p < point)
      *p++ = '0';
    end = p;
  }
  p = end;

  if (form == Form::Exponent) {
    *p++ = 'E';
    if (e < 0) {
      *p++ = '-';
      e = -e;
    } else {
      *p++ = '+';
    }
    *p++ = static_cast<unsigned char>('0' + e / 100);
    *p++ = static_cast<unsigned char>('0' + e % 100 / 10);
    *p++ = static_cast<unsigned char>('0' + e % 10);
  }

  size += uint32_t(p - start);
  tag = Text;
}

} // namespace dvl
