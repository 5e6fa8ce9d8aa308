// Number layouts: fixed decimals, exponent notation and digit grouping of the
// selected text.
#include "dvl/core/value.h"
#include "dvl/errors/except_msg.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace dvl {
namespace {

std::string textOf(Value &v) {
  // A separate statement fixes the order of the two calls; as arguments of one constructor call,
  // their order would be unspecified.
  int32_t n = v.length();
  return std::string(reinterpret_cast<const char *>(v.data()), size_t(n));
}

// The input is a Value, so a row can start from text or from a double. The meaning of n depends on
// the test: decimals or fraction digits.
struct LayoutRow {
  const char *name;
  Value input;
  int32_t n;
  std::string expected;
};

// The layout operations leave their result selected. For a value formatted whole, that is from 0
// to the new length, which may differ from the old one.
void expectWholeTextSelected(Value &v, const std::string &expected) {
  EXPECT_EQ(textOf(v), expected);
  EXPECT_EQ(v.selBegin, 0);
  EXPECT_EQ(v.selEnd, int32_t(expected.size()));
}

const double infinity = std::numeric_limits<double>::infinity();

// A negative n rounds in front of the point: -2 turns 1250 into 1300. The extreme counts test the
// rounding step itself. Half a unit at 500 decimals is too small for a double and must not disturb
// the digits, while at -400 it is too large and the result is 0. A negative number that rounds to
// zero at 4 decimals keeps its sign, as in "-0.0000".
TEST(FormatFixed, RoundsHalfAwayFromZeroToNDecimals) {
  const std::vector<LayoutRow> rows = {
      {"pads the fraction", Value("146.52"), 4, "146.5200"},
      {"rounds half up", Value("146.52505"), 4, "146.5251"},
      {"rounds half away from zero below 0", Value("-146.52505"), 4, "-146.5251"},
      {"integer gets a fraction", Value("7"), 4, "7.0000"},
      {"zero", Value("0"), 4, "0.0000"},
      {"tiny negative keeps its sign", Value("-0.00001"), 4, "-0.0000"},
      {"no number is zero", Value("abc"), 4, "0.0000"},
      {"empty is zero", Value(""), 4, "0.0000"},
      {"no decimals rounds up", Value("2.5"), 0, "3"},
      {"no decimals rounds down below 0", Value("-2.5"), 0, "-3"},
      {"hundreds, down", Value("1234.5"), -2, "1200"},
      {"hundreds, up", Value("1250"), -2, "1300"},
      {"exponent expanded", Value(1e20), 4, "1" + std::string(20, '0') + ".0000"},
      {"mantissa fraction expanded", Value(1.5e20), 2, "15" + std::string(19, '0') + ".00"},
      {"small exponent expanded, then cut", Value("0.00001234"), 6, "0.000012"},
      {"small negative exponent", Value(-1.5e-7), 9, "-0.000000150"},
      {"huge number is all digits", Value(1e300), 0, "1" + std::string(300, '0')},
      {"more decimals than digits", Value("146.52"), 20, "146.52" + std::string(18, '0')},
      {"half unit below the doubles", Value("146.52"), 500, "146.52" + std::string(498, '0')},
      {"half unit beyond the doubles rounds to 0", Value("1234"), -400, "0"},
      {"most negative count", Value("-1234"), INT32_MIN, "0"},
      {"not a number", Value(std::numeric_limits<double>::quiet_NaN()), 4, "<Not-a-Number>"},
      {"infinity", Value(infinity), 4, "<Infinity>"},
      {"negative infinity", Value(-infinity), -2, "-<Infinity>"},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    // The rows are const and formatting rewrites the value in place, so each row works on a copy.
    Value v(row.input);
    v.formatFixed(row.n);
    expectWholeTextSelected(v, row.expected);
  }
}

TEST(FormatFixed, DecimalsBeyondTheSizeLimitRaiseTheMemoryError) {
  Value v("146.52");
  EXPECT_THROW(v.formatFixed(INT32_MAX), ExceptMsg);
  // The error must come before the value is touched, so the old text is still there after the
  // throw.
  EXPECT_EQ(textOf(v), "146.52");
}

// Rounding can carry into a new leading digit: 9.9996 with 3 digits becomes 10.000, which is
// written as 1.000E+001. Digits past the fifteenth are zeros: 0.333333333333333 gives 14 threes
// after the point and then 6 zeros to reach 20.
TEST(FormatScientific, ExactlyNFractionDigits) {
  const std::vector<LayoutRow> rows = {
      {"three digits", Value("146.52"), 3, "1.465E+002"},
      {"padded with zeros", Value("1.5"), 3, "1.500E+000"},
      {"no fraction, no point", Value("146.52"), 0, "1E+002"},
      {"negative count is none", Value("146.52"), -5, "1E+002"},
      {"zero", Value("0"), 2, "0.00E+000"},
      {"negative, small", Value("-0.00012"), 1, "-1.2E-004"},
      {"mantissa rolls over", Value("9.9996"), 3, "1.000E+001"},
      {"point added after 15 digits", Value("7"), 20, "7." + std::string(20, '0') + "E+000"},
      {"padded after 15 digits", Value("0.333333333333333"), 20, "3.33333333333333000000E-001"},
      {"not a number", Value(std::numeric_limits<double>::quiet_NaN()), 3, "<Not-a-Number>"},
      {"negative infinity", Value(-infinity), 3, "-<Infinity>"},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    Value v(row.input);
    v.formatScientific(row.n);
    expectWholeTextSelected(v, row.expected);
  }
}

TEST(FormatScientific, DigitsBeyondTheSizeLimitRaiseTheMemoryError) {
  Value v("146.52");
  EXPECT_THROW(v.formatScientific(INT32_MAX), ExceptMsg);
  EXPECT_EQ(textOf(v), "146.52");
}

// The sign of n gives the direction. With -3 the integer part is grouped leftwards from the point
// and the fraction stays as it is; with 3 the digits after the point are grouped rightwards, or
// those from the start when there is no point. INT32_MIN is a case of its own because its negation
// does not fit in an int32_t.
TEST(GroupDigits, InsertsTheSeparatorEveryNBytes) {
  struct Row {
    const char *name;
    std::string input;
    int32_t n;
    std::string separator;
    std::string expected;
  };
  const std::vector<Row> rows = {
      {"integer part leftwards", "1234567.891", -3, ",", "1,234,567.891"},
      {"no separator after the sign", "-123456", -3, ",", "-123,456"},
      {"fraction rightwards", "3.14159265", 3, " ", "3.141 592 65"},
      {"rightwards from the start without a point", "12345678", 3, " ", "123 456 78"},
      {"punctuation restarts the count", "1.234-5678", 3, " ", "1.234-567 8"},
      {"exact group, nothing in front", "123", -3, ",", "123"},
      {"one digit in front", "1234", -3, ",", "1,234"},
      {"long separator", "1234567", -3, "<>", "1<>234<>567"},
      {"empty separator", "1234567", -3, "", "1234567"},
      {"zero group size changes nothing", "1234567", 0, ",", "1234567"},
      {"most negative group size", "1234567", INT32_MIN, ",", "1234567"},
      {"largest group size", "1.234567", INT32_MAX, ",", "1.234567"},
      {"empty text", "", -3, ",", ""},
  };
  for (const auto &row : rows) {
    SCOPED_TRACE(row.name);
    Value v(row.input.c_str());
    Value separator(row.separator.c_str());
    v.groupDigits(row.n, separator);
    expectWholeTextSelected(v, row.expected);
  }
}

TEST(GroupDigits, SeparatorMayBeTheValueItself) {
  // The separator has to keep its original text while the value is being rewritten. Groups of two
  // split "1234" into "12" and "34", and the old text "1234" goes between them.
  Value v("1234");
  v.groupDigits(-2, v);
  expectWholeTextSelected(v, "12123434");
}

TEST(NumberLayout, RewritesOnlyTheSelectionAndSelectsTheResult) {
  Value fixed("f=146.52 MHz");
  // The selection 2 to 8 covers "146.52". The result has 8 bytes, so the end moves to 10 and the
  // text on both sides stays.
  fixed.selBegin = 2;
  fixed.selEnd = 8;
  fixed.formatFixed(4);
  EXPECT_EQ(textOf(fixed), "f=146.5200 MHz");
  EXPECT_EQ(fixed.selBegin, 2);
  EXPECT_EQ(fixed.selEnd, 10);

  Value scientific("[1.5]");
  // Selects "1.5" without the brackets. "1.5E+000" has 8 bytes, which puts the end at 9.
  scientific.selBegin = 1;
  scientific.selEnd = 4;
  scientific.formatScientific(1);
  EXPECT_EQ(textOf(scientific), "[1.5E+000]");
  EXPECT_EQ(scientific.selBegin, 1);
  EXPECT_EQ(scientific.selEnd, 9);

  Value grouped("x=1234567;");
  Value comma(",");
  // The seven digits gain two commas, so the end moves from 9 to 11, still in front of the
  // semicolon.
  grouped.selBegin = 2;
  grouped.selEnd = 9;
  grouped.groupDigits(-3, comma);
  EXPECT_EQ(textOf(grouped), "x=1,234,567;");
  EXPECT_EQ(grouped.selBegin, 2);
  EXPECT_EQ(grouped.selEnd, 11);
}

} // namespace
} // namespace dvl
