// An independent reading of plain decimal lists ("1.5", "-2e-3,007", "5."),
// through the C library's strtod, to hold the dvl number reader against.
#ifndef SCANFILL_FUZZ_DECIMAL_ORACLE_H
#define SCANFILL_FUZZ_DECIMAL_ORACLE_H

#include <string>
#include <vector>

namespace fuzz {

struct DecimalNumber {
  double value;  // strtod's correctly rounded reading
  size_t digits; // mantissa digits, which bound the reader's rounding error
};

// True when text is a comma-separated list of plain decimal numbers:
// [sign] digits [. digits] [e|E [sign] one to three digits], at least one
// mantissa digit each, no blanks, no empty element. The reader caps the
// hundreds digit of an exponent at 3 (1e999 means 1e399); so does the
// expected value.
bool readPlainDecimals(const std::string &text, std::vector<DecimalNumber> &numbers);

// Whether every byte of text is one of the characters of plain decimals:
// digits, ".", "e", "E", "+", "-" and ",". For such a text the reader must
// find it numeric exactly when readPlainDecimals accepts it.
bool onlyDecimalCharacters(const std::string &text);

} // namespace fuzz

#endif
