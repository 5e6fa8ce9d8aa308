// formatReal on any doubles: the input is read as a run of native doubles
// (8 bytes each; a shorter tail is padded with zero bytes).
//
// Invariants:
// - every text has at most 23 characters, is appended after what the value
//   held, and reads back (parseReals) as exactly one number;
// - written with 15 digits, with or without the exponent form, a finite
//   number reads back within a relative error of 1e-14, and an infinity or
//   NaN as itself; with fewer digits d, within half a unit of the d-th digit;
// - the fixed form appears exactly where it belongs (no exponent for
//   1e-4 <= |x| < 1e15 unless forced);
// - the texts of the reference table never change (checked at start-up).
// The largest 15-digit round-trip error seen is printed at exit.
#include "fuzz_check.h"
#include "real_lists.h"

#include "dvl/core/blob.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

using fuzz::bytesOf;
using fuzz::printable;

namespace {

// The largest relative error of a 15-digit round trip, and its number,
// reported at exit by the process that ran the inputs.
struct LargestError {
  double error = 0;
  double x = 0;
  bool forced = false;
  unsigned long long checked = 0;
  ~LargestError() {
    if (checked == 0)
      return;
    std::fprintf(stderr,
                 "format_real_fuzz: %llu round trips, largest 15-digit error %.3g"
                 " (x = %.17g%s)\n",
                 checked, error, x, forced ? ", exponent form" : "");
  }
};
LargestError largest;

struct Row {
  double x;
  int digits;
  bool forceExponent;
  const char *text;
};

// The reference texts of the formatter.
const Row referenceRows[] = {
    {2, 15, false, "2"},
    {146.52, 15, false, "146.52"},
    {0.5, 15, false, "0.5"},
    {0.00012, 15, false, "0.00012"},
    {1.0 / 3, 15, false, "0.333333333333333"},
    {1e15, 15, false, "1E+015"},
    {0.00001, 15, false, "1E-005"},
    {-2.5, 15, false, "-2.5"},
    {123.456, 15, true, "1.23456E+002"},
    {0, 15, true, "0E+000"},
    {0.1, 15, true, "1E-001"},
    {0.09999999999999999, 15, false, "0.1"},
    {0.9999999999999999, 15, false, "1"},
    {9600, 15, false, "9600"},
    {1e14, 15, false, "100000000000000"},
    {123456, 3, false, "123000"},
};

std::string format(double x, int digits, bool forceExponent) {
  dvl::Blob b;
  b.formatReal(x, digits, forceExponent);
  return bytesOf(b);
}

// Formats x after a prefix, checks the common invariants and returns the
// number the text reads back as.
double writeAndRead(double x, int digits, bool forceExponent, std::string &text) {
  static const std::string prefix = "x=";
  dvl::Blob b(prefix.c_str());
  b.formatReal(x, digits, forceExponent);
  const std::string all = bytesOf(b);
  FUZZ_CHECK(b.tag == dvl::Text && all.compare(0, prefix.size(), prefix) == 0,
             "formatReal did not append to the content: ", printable(all));
  text = all.substr(prefix.size());
  FUZZ_CHECK(!text.empty() && text.size() <= 23, "formatReal(", x, ", ", digits, ", ",
             forceExponent, ") wrote ", text.size(), " characters: ", printable(text));

  const double magnitude = std::fabs(x);
  const bool fixed = !forceExponent && magnitude >= 1e-4 && magnitude < 1e15;
  if (std::isfinite(x) && x != 0)
    FUZZ_CHECK((text.find('E') == std::string::npos) == fixed, "formatReal(", x, ", ", digits, ", ",
               forceExponent, ") wrote ", printable(text), " in the wrong form");

  dvl::Blob value(text.c_str());
  dvl::Blob out;
  value.parseReals(out);
  FUZZ_CHECK(value.tag == dvl::Real && out.realCount() == 1, "the text ", printable(text), " of ",
             x, " is not one number");
  return out.realAt(0);
}

void checkFifteenDigits(double x, bool forceExponent) {
  std::string text;
  double back = writeAndRead(x, 15, forceExponent, text);
  if (!std::isfinite(x)) {
    FUZZ_CHECK(fuzz::sameReal(back, x), printable(text), " reads back as ", back);
    return;
  }
  double error = x == 0 ? (back == 0 ? 0 : 1) : fuzz::relativeError(back, x);
  ++largest.checked;
  if (error > largest.error) {
    largest.error = error;
    largest.x = x;
    largest.forced = forceExponent;
  }
  FUZZ_CHECK(error <= 1e-14, "formatReal(", x, ", 15, ", forceExponent, ") wrote ", printable(text),
             ", which reads back as ", back, ": relative error ", error);
}

// With d digits the text is x rounded to d significant digits: within half
// a unit of the last digit, plus the 15-digit allowance. A number within
// that half unit of the largest double may be written a unit lower, so
// that its text never reads as an infinity.
void checkFewerDigits(double x, int digits) {
  std::string text;
  double back = writeAndRead(x, digits, false, text);
  if (!std::isfinite(x)) {
    FUZZ_CHECK(fuzz::sameReal(back, x), printable(text), " reads back as ", back);
    return;
  }
  FUZZ_CHECK(std::isfinite(back), "formatReal(", x, ", ", digits, ") wrote ", printable(text),
             ", which reads as an infinity");
  double unit = std::pow(10.0, 1 - digits); // of the last digit, relative to a mantissa >= 1
  double allowed = (std::fabs(x) > 1e308 ? unit : unit / 2) + 1e-14;
  double error = x == 0 ? (back == 0 ? 0 : 1) : fuzz::relativeError(back, x);
  FUZZ_CHECK(error <= allowed, "formatReal(", x, ", ", digits, ") wrote ", printable(text),
             ", which reads back as ", back, ": relative error ", error);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  for (const Row &row : referenceRows) {
    std::string text = format(row.x, row.digits, row.forceExponent);
    FUZZ_CHECK(text == row.text, "formatReal(", row.x, ", ", row.digits, ", ", row.forceExponent,
               ") wrote ", printable(text), " instead of ", row.text);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  for (size_t offset = 0; offset < size; offset += 8) {
    unsigned char bytes[8] = {0};
    std::memcpy(bytes, data + offset, size - offset < 8 ? size - offset : 8);
    double x;
    std::memcpy(&x, bytes, sizeof x);
    checkFifteenDigits(x, false);
    checkFifteenDigits(x, true);
    checkFewerDigits(x, 1 + int(offset / 8 % 14));
  }
  return 0;
}
