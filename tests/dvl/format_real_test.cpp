// The text of doubles: the forms, rounding to the requested digits, the
// infinities and NaN, and a round trip of many numbers through their text.
#include "dvl/core/blob.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace dvl {
namespace {

std::string textOf(const Blob &b) {
  return std::string(reinterpret_cast<const char *>(b.data()), b.size);
}

struct FormatRow {
  const char *name;
  double x;
  int digits;
  bool forceExponent;
  const char *text;
};

TEST(FormatRealTest, WritesEachNumberInItsForm) {
  const double inf = std::numeric_limits<double>::infinity();
  const FormatRow rows[] = {
      {"integer", 2, 15, false, "2"},
      {"fraction", 146.52, 15, false, "146.52"},
      {"half", 0.5, 15, false, "0.5"},
      {"smallFixed", 0.00012, 15, false, "0.00012"},
      {"third", 1.0 / 3, 15, false, "0.333333333333333"},
      {"tenToFifteen", 1e15, 15, false, "1E+015"},
      {"belowSmallFixed", 0.00001, 15, false, "1E-005"},
      {"negative", -2.5, 15, false, "-2.5"},
      {"forcedExponent", 123.456, 15, true, "1.23456E+002"},
      {"forcedZero", 0, 15, true, "0E+000"},
      {"forcedTenth", 0.1, 15, true, "1E-001"},
      {"roundsUpAfterZero", 0.09999999999999999, 15, false, "0.1"},
      {"roundsUpToOne", 0.9999999999999999, 15, false, "1"},
      {"baudRate", 9600, 15, false, "9600"},
      {"tenToFourteen", 1e14, 15, false, "100000000000000"},
      {"threeDigits", 123456, 3, false, "123000"},
      // Rounding that carries into a new leading digit, in every form.
      {"fixedCarry", 99.99999999999999, 15, false, "100"},
      {"fixedCarryOneDigit", 9.999999999999999, 15, false, "10"},
      {"smallCarryOneDigit", 0.95, 1, false, "1"},
      {"smallCarryAfterZero", 0.095, 1, false, "0.1"},
      {"exponentCarry", 9.999999999999999e20, 15, false, "1E+021"},
      {"smallExponentCarry", 9.999999999999999e-5, 15, false, "1E-004"},
      {"oneDigitRoundsHalfUp", 2.5, 1, false, "3"},
      // The digits are clamped to 1 ... 15.
      {"digitsBelowOne", 146.52, 0, false, "100"},
      {"digitsAboveFifteen", 1.0 / 3, 40, false, "0.333333333333333"},
      {"fifteenIntegerDigits", 123456789012345, 15, false, "123456789012345"},
      {"sixteenIntegerDigits", 1234567890123456, 15, false, "1.23456789012346E+015"},
      {"smallestFixed", 0.0001, 15, false, "0.0001"},
      {"twoZeros", 0.001, 15, false, "0.001"},
      // Rounded up, the largest doubles would be written beyond the range of
      // a double, and their texts would read back as an infinity.
      {"largest", std::numeric_limits<double>::max(), 15, false, "1.79769313486231E+308"},
      {"largestNegative", -std::numeric_limits<double>::max(), 15, true, "-1.79769313486231E+308"},
      {"largestOneDigit", std::numeric_limits<double>::max(), 1, false, "1E+308"},
      {"largestFifteenDigitText", 1.79769313486231e308, 15, false, "1.79769313486231E+308"},
      {"nearLargestRoundsUp", 1.7976899e308, 6, false, "1.79769E+308"},
      {"smallestNormal", std::numeric_limits<double>::min(), 15, false, "2.2250738585072E-308"},
      {"smallestSubnormal", std::numeric_limits<double>::denorm_min(), 15, false,
       "4.94065645841247E-324"},
      {"negativeTiny", -1e-300, 15, false, "-1E-300"},
      {"negativeZero", -0.0, 15, false, "0"},
      {"infinity", inf, 15, false, "<Infinity>"},
      {"negativeInfinity", -inf, 15, true, "-<Infinity>"},
      {"notANumber", std::numeric_limits<double>::quiet_NaN(), 15, false, "<Not-a-Number>"},
  };
  for (const FormatRow &row : rows) {
    SCOPED_TRACE(row.name);
    Blob b;
    b.formatReal(row.x, row.digits, row.forceExponent);
    EXPECT_EQ(textOf(b), row.text);
    EXPECT_EQ(b.tag, Text);
  }
}

TEST(FormatRealTest, AppendsToTheExistingContent) {
  Blob b("f=");
  b.formatReal(146.52, 15, false);
  b.formatReal(-1e300, 15, false);
  EXPECT_EQ(textOf(b), "f=146.52-1E+300");
  EXPECT_EQ(b.tag, Text);
}

// Any finite double in the normal range, written with 15 digits, reads back
// within the precision of those digits, and its text is a number.
TEST(FormatRealTest, RoundTripsThroughFifteenDigits) {
  std::mt19937_64 bits(20240611);
  int checked = 0;
  while (checked < 20000) {
    uint64_t pattern = bits();
    double x;
    std::memcpy(&x, &pattern, sizeof x);
    // Subnormals carry fewer than 15 digits; the reader scales by at most
    // 10^399, which keeps a margin to the ends of the range.
    if (!std::isfinite(x) || std::fabs(x) < 1e-290 || std::fabs(x) > 1e290)
      continue;
    ++checked;
    Blob b;
    b.formatReal(x, 15, false);
    ASSERT_LE(b.size, 23u) << textOf(b);
    std::string text = textOf(b);
    double back = b.asReal();
    ASSERT_EQ(b.tag, Real) << text;
    ASSERT_LE(std::fabs(back - x), 1e-14 * std::fabs(x)) << text;
  }
  // Numbers of the fixed forms, where the digits after the point are cut.
  std::uniform_real_distribution<double> fixedRange(-1e6, 1e6);
  for (int i = 0; i < 5000; ++i) {
    double x = fixedRange(bits);
    Blob b;
    b.formatReal(x, 15, false);
    std::string text = textOf(b);
    ASSERT_EQ(text.find('E'), std::string::npos) << text;
    ASSERT_LE(std::fabs(b.asReal() - x), 1e-14 * std::fabs(x)) << text;
  }
}

// At both ends of the range of doubles, below the normal range included, a
// 15-digit text still reads back within 1e-14 of its number.
TEST(FormatRealTest, ReadsBackAtTheEndsOfTheRange) {
  using limits = std::numeric_limits<double>;
  const struct {
    const char *name;
    double x;
  } rows[] = {
      {"largest", limits::max()},
      {"largestNegative", -limits::max()},
      {"justBelowLargest", std::nextafter(limits::max(), 0.0)},
      {"smallestNormal", limits::min()},
      {"largestSubnormal", std::nextafter(limits::min(), 0.0)},
      {"subnormal", 1.23456789012345e-310},
      {"twoSmallestSubnormals", 2 * limits::denorm_min()},
      {"smallestSubnormal", limits::denorm_min()},
      {"negativeSubnormal", -3 * limits::denorm_min()},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    for (bool forceExponent : {false, true}) {
      Blob b;
      b.formatReal(row.x, 15, forceExponent);
      std::string text = textOf(b);
      double back = b.asReal();
      ASSERT_EQ(b.tag, Real) << text;
      EXPECT_LE(std::fabs(back - row.x), 1e-14 * std::fabs(row.x)) << text << " reads as " << back;
    }
  }
}

} // namespace
} // namespace dvl
