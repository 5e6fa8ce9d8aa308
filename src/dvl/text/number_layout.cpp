// Number layouts: the selected text rewritten as a number rounded to a fixed
// number of decimals, in exponent notation, or with its digits grouped. The
// loader sends every frequency through formatFixed(4), so '146.52' reaches
// the scanner as '146.5200'.
#include "dvl/core/value.h"
#include "dvl/text/char_class.h"
#include "dvl/text/working_text.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace dvl {
namespace {

using detail::checkTextSize;

constexpr double powersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
constexpr double powersOfTenTens[] = {1e0, 1e10, 1e20, 1e30, 1e40, 1e50, 1e60, 1e70, 1e80, 1e90};
constexpr double powersOfTenHundreds[] = {1e0, 1e100, 1e200, 1e300};

// Half a unit of the last place kept, 0.5 × 10^-n: the number of the text
// '.' n×'0' '5' (n >= 0) or '5' (-n-1)×'0' (n < 0), computed with the same
// steps as the number reader takes on that text, so the rounding agrees with
// it. Far outside the range of a double it is 0 or an infinity; no text of
// INT32_MAX digits is ever built.
double halfUnit(int32_t n) {
  if (n >= 0) {
    int64_t f = int64_t(n) + 1; // fraction digits
    if (f >= 400)
      return 0.0; // 5 × 10^-400 is below the smallest double
    double h = 5.0 / powersOfTen[f % 10];
    if (f >= 10)
      h /= powersOfTenTens[(f / 10) % 10];
    if (f >= 100)
      h /= powersOfTenHundreds[f / 100];
    return h;
  }
  int64_t zeros = -int64_t(n) - 1;
  double h = 5.0;
  for (int64_t i = 0; i < zeros && !std::isinf(h); ++i)
    h *= 10.0;
  return h;
}

std::string realText(double x, int digits, bool forceExponent) {
  Blob text;
  text.formatReal(x, digits, forceExponent);
  return detail::textOf(text);
}

// Rewrites an exponent form ('1.5E+020', '-6E-005') in plain digits. The
// exponent of a double has at most three digits, so at most a few hundred
// zeros are added.
void expandExponent(std::string &w) {
  size_t mark = w.find('E');
  if (mark == std::string::npos)
    return;
  size_t i = mark + 1;
  bool negative = i < w.size() && w[i] == '-';
  if (i < w.size() && (w[i] == '-' || w[i] == '+'))
    ++i;
  int64_t e = 0;
  for (; i < w.size() && w[i] >= '0' && w[i] <= '9'; ++i)
    if (e < 100000)
      e = e * 10 + (w[i] - '0');
  if (negative)
    e = -e;
  w.erase(mark);

  size_t caret = w.find('.');
  if (caret != std::string::npos)
    w.erase(caret, 1);
  else
    caret = w.size();

  if (e > 0) {
    int64_t fraction = int64_t(w.size() - caret);
    if (e > fraction)
      w.append(size_t(e - fraction), '0');
  } else {
    // Just before the mantissa's first digit, after a '-' if any.
    if (caret > 0)
      --caret;
    std::string lead = "0.";
    if (e < -1)
      lead.append(size_t(-e - 1), '0');
    w.insert(caret, lead);
  }
}

// Exactly n > 0 fraction digits: pads with zeros or cuts (the value has
// already been rounded, so cutting is correct).
void setFractionDigits(std::string &w, int32_t n) {
  size_t point = w.rfind('.');
  if (point == std::string::npos) {
    checkTextSize(uint64_t(w.size()) + 1 + uint64_t(n));
    w.push_back('.');
    w.append(size_t(n), '0');
    return;
  }
  uint64_t fraction = w.size() - point - 1;
  if (fraction < uint64_t(n)) {
    checkTextSize(uint64_t(w.size()) + (uint64_t(n) - fraction));
    w.append(size_t(uint64_t(n) - fraction), '0');
  } else if (fraction > uint64_t(n)) {
    w.resize(size_t(w.size() - (fraction - uint64_t(n))));
  }
}

// n <= 0: the integer part with its last -n digits made '0'.
void zeroLastDigits(std::string &w, int32_t n) {
  size_t point = w.find('.');
  if (point != std::string::npos)
    w.erase(point);
  uint64_t count = uint64_t(-int64_t(n));
  if (count > w.size())
    count = w.size();
  for (size_t i = w.size() - size_t(count); i < w.size(); ++i)
    w[i] = '0';
}

std::string separatorText(Blob &separator) {
  // A copy, so that a separator that is the value itself, or a file stream
  // delivering pieces, is read completely before anything changes.
  Value copy(separator);
  return detail::textOf(copy);
}

// Where groupDigits inserts separators, as positions in the original text,
// in ascending order.
std::vector<size_t> groupPositions(const std::string &w, int32_t n) {
  std::vector<size_t> at;
  const int64_t length = int64_t(w.size());
  if (n > 0) {
    size_t point = w.find('.');
    int64_t caret = point == std::string::npos ? 0 : int64_t(point) + 1;
    for (;;) {
      caret += n;
      if (caret >= length)
        break;
      if (chars::isPunctuation(static_cast<unsigned char>(w[size_t(caret)])))
        ++caret; // the count starts again after it
      else
        at.push_back(size_t(caret));
    }
  } else if (n < 0) {
    size_t point = w.rfind('.');
    int64_t caret = point == std::string::npos ? length : int64_t(point);
    const int64_t step = -int64_t(n);
    for (;;) {
      caret -= step;
      if (caret <= 0)
        break;
      if (chars::isPunctuation(static_cast<unsigned char>(w[size_t(caret - 1)])))
        --caret; // a leading sign, say: no separator after it
      else
        at.push_back(size_t(caret));
    }
    std::vector<size_t> ascending(at.rbegin(), at.rend());
    at.swap(ascending);
  }
  return at;
}

} // namespace

void Value::formatFixed(int32_t n) {
  detail::withMemoryError([&] {
    Value selected = copySelection();
    double x = selected.asReal();
    double h = halfUnit(n);
    double rounded;
    if (std::isinf(h) && std::isfinite(x))
      rounded = 0.0; // every double is below half a unit of 10^309
    else
      rounded = x < 0 ? x - h : x + h;

    std::string w = realText(rounded, 15, false);
    if (w.find('<') == std::string::npos) {
      expandExponent(w);
      if (n > 0)
        setFractionDigits(w, n);
      else
        zeroLastDigits(w, n);
    }
    detail::writeBack(*this, w);
  });
}

void Value::formatScientific(int32_t n) {
  detail::withMemoryError([&] {
    Value selected = copySelection();
    double x = selected.asReal();
    int64_t significant = int64_t(n) + 1;
    if (significant < 1)
      significant = 1;
    else if (significant > 15)
      significant = 15;

    std::string w = realText(x, int(significant), true);
    size_t first = w.find_first_of(".E<");
    if (first != std::string::npos && w[first] != '<') {
      size_t mark = w.find('E', first);
      if (mark == std::string::npos)
        mark = w.size();
      if (w[first] == '.') {
        int64_t missing = int64_t(n) - int64_t(mark - first - 1);
        if (missing > 0) {
          checkTextSize(uint64_t(w.size()) + uint64_t(missing));
          w.insert(mark, size_t(missing), '0');
        }
      } else if (n > 0) {
        checkTextSize(uint64_t(w.size()) + 1 + uint64_t(n));
        w.insert(mark, std::string(1, '.') + std::string(size_t(n), '0'));
      }
    }
    detail::writeBack(*this, w);
  });
}

void Value::groupDigits(int32_t n, Blob &separator) {
  detail::withMemoryError([&] {
    std::string sep = separatorText(separator);
    std::string w = detail::selectedText(*this);
    std::vector<size_t> at = groupPositions(w, n);
    if (!at.empty()) {
      checkTextSize(uint64_t(w.size()) + uint64_t(at.size()) * sep.size());
      std::string grouped;
      grouped.reserve(w.size() + at.size() * sep.size());
      size_t from = 0;
      for (size_t p : at) {
        grouped.append(w, from, p - from);
        grouped += sep;
        from = p;
      }
      grouped.append(w, from, std::string::npos);
      w.swap(grouped);
    }
    detail::writeBack(*this, w);
  });
}

} // namespace dvl
