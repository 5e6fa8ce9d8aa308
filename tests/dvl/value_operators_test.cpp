// Comparisons of a value with plain C values, and the small arithmetic.
#include "dvl/core/value.h"

#include <gtest/gtest.h>

#include <cmath>

namespace dvl {
namespace {

// Text that is not wholly a number ranks above any integer, so "2x" is greater than 5 although it
// starts with 2.
TEST(ValueOperators, OrderAgainstAnInteger) {
  struct Row {
    const char *name;
    const char *text; // nullptr: an empty value
    int n;
    bool less;
    bool greater;
  };
  const Row rows[] = {
      {"empty is below every integer", nullptr, -1000, true, false},
      {"numeric text below", "3", 5, true, false},
      {"numeric text above", "7", 5, false, true},
      {"numeric text equal", "5", 5, false, false},
      {"non-numeric text is above every number", "abc", 1000, false, true},
      {"non-numeric text even against zero", "abc", 0, false, true},
      {"number followed by letters stays text", "2x", 5, false, true},
  };
  for (const Row &r : rows) {
    // A numeric read can turn text into a number in place, as asReal() does, so each operator gets
    // a value of its own.
    Value a(r.text), b(r.text);
    EXPECT_EQ(a < r.n, r.less) << r.name;
    EXPECT_EQ(b > r.n, r.greater) << r.name;
  }
}

// A number compares with the character '7' as the digit, not as its character code, and with "7.0"
// by numeric value, although its own text would be "7".
TEST(ValueOperators, EqualityWithCharactersAndStrings) {
  Value text("abc");
  EXPECT_TRUE(text == "abc");
  EXPECT_TRUE(text.equals("abc"));
  EXPECT_FALSE(text == "abd");
  EXPECT_TRUE(text != "ab");

  Value number(7);
  EXPECT_TRUE(number == '7');
  EXPECT_TRUE(number.equals("7.0"));
  EXPECT_FALSE(number.equals('8'));

  Value empty;
  EXPECT_TRUE(empty == static_cast<const char *>(nullptr));
  EXPECT_TRUE(empty.equals(""));
}

// The offsets referred to the text "41"; once the value is a number they are dropped to -1.
TEST(ValueOperators, IncrementAndAddResetTheSelection) {
  Value v("41");
  v.selBegin = 0;
  v.selEnd = 1;
  ++v;
  EXPECT_EQ(v.tag, Real);
  EXPECT_EQ(v.realAt(0), 42.0);
  EXPECT_EQ(v.selBegin, -1);
  EXPECT_EQ(v.selEnd, -1);

  Value other("0.5");
  v.selBegin = 1;
  v += other;
  EXPECT_EQ(v.realAt(0), 42.5);
  EXPECT_EQ(v.selBegin, -1);

  // Here the operand is also the target: 42.5 + 42.5 must give 85.
  v += v;
  EXPECT_EQ(v.realAt(0), 85.0);
}

// The operators leave v at 6, which the later lines rely on. Division is real, so 6 / 4 is 1.5,
// and dividing by zero gives infinity or, for 0 / 0, NaN instead of a failure.
TEST(ValueOperators, NewValuesFromArithmetic) {
  Value v("6");
  EXPECT_EQ((v + 2).realAt(0), 8.0);
  EXPECT_EQ((v / 4).realAt(0), 1.5);
  EXPECT_EQ((-v).realAt(0), -6.0);
  EXPECT_EQ((+v).realAt(0), 6.0);
  EXPECT_TRUE(std::isinf((v / 0).realAt(0)));
  Value zero(0);
  EXPECT_TRUE(std::isnan((zero / 0).realAt(0)));
  EXPECT_EQ((v + 1).selBegin, -1);
}

} // namespace
} // namespace dvl
