// An independent reading of plain decimal lists through strtod.
#include "decimal_oracle.h"

#include <cstdlib>

namespace fuzz {
namespace {

// Splits a list at its commas and scans each element by hand, so that the grammar is decided here
// and strtod only converts text already accepted. The first bad element ends the reading with
// false. onlyDecimalCharacters is the weaker test: "1e" passes it, yet readPlainDecimals refuses
// it.
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// One element of the list, [begin, end).
bool readOne(const std::string &text, size_t begin, size_t end, DecimalNumber &number) {
  size_t p = begin;
  std::string mantissa;
  if (p < end && (text[p] == '+' || text[p] == '-'))
    mantissa += text[p++];
  size_t digits = 0;
  for (; p < end && isDigit(text[p]); ++p, ++digits)
    mantissa += text[p];
  if (p < end && text[p] == '.') {
    mantissa += text[p++];
    for (; p < end && isDigit(text[p]); ++p, ++digits)
      mantissa += text[p];
  }
  if (digits == 0)
    return false;
  int exponent = 0;
  if (p < end && (text[p] == 'e' || text[p] == 'E')) {
    ++p;
    bool negative = false;
    if (p < end && (text[p] == '+' || text[p] == '-'))
      negative = text[p++] == '-';
    int exponentDigits = 0;
    // A sliding window over the last three exponent digits, zero where there are fewer: "e12"
    // leaves 0, 1, 2 and gives 12, while "e999" gives 3 * 100 + 99 = 399.
    unsigned last[3] = {0, 0, 0};
    for (; p < end && isDigit(text[p]); ++p, ++exponentDigits) {
      last[0] = last[1];
      last[1] = last[2];
      last[2] = unsigned(text[p] - '0');
    }
    // Leading zeros count as digits, so "e0005" is refused.
    if (exponentDigits == 0 || exponentDigits > 3)
      return false;
    exponent = int((last[0] < 3 ? last[0] : 3) * 100 + last[1] * 10 + last[2]);
    if (negative)
      exponent = -exponent;
  }
  // Anything left over, such as a blank or a second point, spoils the element.
  if (p != end)
    return false;
  std::string canonical = mantissa + "e" + std::to_string(exponent);
  number.value = std::strtod(canonical.c_str(), nullptr);
  number.digits = digits;
  return true;
}

} // namespace

bool readPlainDecimals(const std::string &text, std::vector<DecimalNumber> &numbers) {
  numbers.clear();
  size_t begin = 0;
  for (;;) {
    size_t comma = text.find(',', begin);
    size_t end = comma == std::string::npos ? text.size() : comma;
    DecimalNumber number{};
    // An empty text or a trailing comma leaves an empty element, which fails for want of a digit.
    if (!readOne(text, begin, end, number))
      return false;
    numbers.push_back(number);
    if (comma == std::string::npos)
      return true;
    begin = comma + 1;
  }
}

bool onlyDecimalCharacters(const std::string &text) {
  for (char c : text)
    if (!isDigit(c) && c != '.' && c != 'e' && c != 'E' && c != '+' && c != '-' && c != ',')
      return false;
  return true;
}

} // namespace fuzz
