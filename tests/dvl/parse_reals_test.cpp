// Reading numbers from values: the number syntax, which texts are numeric
// (and so become Real in place), and the other kinds of content.
#include "dvl/core/blob.h"
#include "piecewise_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace dvl {
namespace {

const double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();

std::string textOf(const Blob &b) {
  return std::string(reinterpret_cast<const char *>(b.data()), b.size);
}

std::vector<double> realsOf(const Blob &b) {
  std::vector<double> reals;
  for (uint32_t i = 0; i < b.realCount(); ++i)
    reals.push_back(b.realAt(i));
  return reals;
}

// Equal, both NaN, or close (for values the reader scales by inexact powers
// of ten or accumulates from hundreds of digits).
bool sameNumber(double actual, double expected) {
  if (std::isnan(expected))
    return std::isnan(actual);
  if (actual == expected)
    return !(expected == 0 && std::signbit(actual));
  // An infinity is only close to itself (the tolerance below would be
  // infinite too and accept any number).
  if (std::isinf(expected) || std::isinf(actual))
    return false;
  return std::fabs(actual - expected) <= 1e-13 * std::fabs(expected);
}

struct ParseRow {
  const char *name;
  std::string text;
  std::vector<double> numbers;
  bool numeric;
};

TEST(ParseRealsTest, ReadsTextsAsNumbers) {
  const ParseRow rows[] = {
      {"integer", "12", {12}, true},
      {"leadingBlank", " 12", {12}, false},
      {"trailingBlank", "12 ", {12}, false},
      {"trailingLetters", "12abc", {12}, false},
      {"leadingZeros", "007", {7}, true},
      {"fraction", "146.52", {146.52}, true},
      {"list", "1,2,3", {1, 2, 3}, true},
      {"trailingComma", "1,", {1}, false},
      {"leadingComma", ",1", {0}, false},
      {"emptyElement", "1,,2", {1, 0}, false},
      {"hexadecimal", "0x1F", {31}, true},
      {"hexadecimalUpperCase", "0X1f", {31}, true},
      {"hexadecimalInnerZero", "0xA0", {160}, true},
      {"hexadecimalMarkAlone", "0x", {0}, false},
      {"signBeforeHexadecimal", "-0x1F", {0}, false},
      {"exponent", "1e3", {1000}, true},
      {"exponentUpperCase", "1E3", {1000}, true},
      {"negativeExponent", "1.5e-2", {0.015}, true},
      {"exponentPlus", "2.5e+2", {250}, true},
      {"exponentWithoutDigits", "1e", {1}, false},
      {"fourExponentDigits", "1e1234", {1e123}, false},
      // The hundreds digit of an exponent counts at most 3.
      {"exponentHundredsCapped", "1e500", {1e300}, true},
      {"parentheses", "(5)", {-5}, true},
      {"afterParenthesis", "(5)1", {-5}, false},
      {"signInParentheses", "(-5)", {0}, false},
      {"emptyParentheses", "()", {0}, false},
      {"pointFirst", ".5", {0.5}, true},
      {"pointLast", "5.", {5}, true},
      {"twoPoints", "146..5", {146}, false},
      {"negativeZero", "-0", {0}, true},
      {"plus", "+5", {5}, true},
      {"twoSigns", "--5", {0}, false},
      {"listWithSigns", "-1,+2,(3)", {-1, 2, -3}, true},
      {"nameTrue", "<TRUE>", {1}, true},
      {"nameFalse", "<false>", {0}, true},
      {"negativeInfinity", "-<infinity>", {-inf}, true},
      {"notANumber", "<Not-a-Number>", {nan}, true},
      {"nameThenComma", "<Infinity>,1", {inf, 1}, true},
      {"nameUnfinished", "<tru", {0}, false},
      {"nameUnknown", "<maybe>", {0}, false},
      {"nameThenLetter", "<true>x", {1}, false},
      {"digitBeforeName", "1<true>", {1}, false},
      {"letters", "abc", {0}, false},
      {"megahertz", "146.52MHz", {146.52}, false},
      // A sign, a point or a bracket alone is no number: such a text must
      // keep its characters.
      {"signAlone", "-", {0}, false},
      {"pointAlone", ".", {0}, false},
      {"bracketAlone", "<", {0}, false},
      {"tab", "\t1", {0}, false},
      // Digits beyond the range of a double.
      {"hugeInteger", "1" + std::string(400, '0'), {inf}, true},
      {"hugeIntegerScaledBack", "1" + std::string(310, '0') + "e-300", {1e10}, true},
      {"longFraction", "0." + std::string(350, '1'), {1.0 / 9}, true},
      {"fractionOf399Digits", "0." + std::string(398, '0') + "1", {0}, true},
      {"fractionOf500Digits", "0." + std::string(499, '0') + "1", {0}, true},
      {"fractionOf400Digits",
       "0." + std::string(92, '0') + "1" + std::string(307, '0'),
       {1e-93},
       true},
      // Results below the normal range, and digits scaled back from beyond
      // either end of it: the powers of ten must not underflow on the way.
      {"smallestSubnormal",
       "4.94065645841247E-324",
       {std::numeric_limits<double>::denorm_min()},
       true},
      {"twoSmallestSubnormals",
       "9.88131291682493E-324",
       {2 * std::numeric_limits<double>::denorm_min()},
       true},
      {"subnormal", "1.23456789012345E-310", {1.23456789012345e-310}, true},
      {"fractionBelowRangeThenExponent", "0." + std::string(320, '0') + "1e+20", {1e-301}, true},
      {"integerBeyondRangeThenExponent", "1" + std::string(400, '0') + "e-399", {10}, true},
      {"zeroWithExponentBeyondRange", "0e369", {0}, true},
      {"zeroFractionWithExponentBeyondRange", ".5,+.0E+369", {0.5, 0}, true},
  };
  for (const ParseRow &row : rows) {
    SCOPED_TRACE(row.name);
    Blob value(row.text.c_str());
    Blob out;
    value.parseReals(out);
    ASSERT_EQ(out.tag, Real);
    std::vector<double> numbers = realsOf(out);
    ASSERT_EQ(numbers.size(), row.numbers.size());
    for (size_t i = 0; i < numbers.size(); ++i)
      EXPECT_TRUE(sameNumber(numbers[i], row.numbers[i]))
          << "element " << i << ": " << numbers[i] << " for " << row.numbers[i];
    if (row.numeric) {
      EXPECT_EQ(value.tag, Real);
      EXPECT_EQ(value.realCount(), numbers.size());
    } else {
      EXPECT_EQ(value.tag, Text);
      EXPECT_EQ(textOf(value), row.text);
    }
  }
}

TEST(ParseRealsTest, ReadsOtherKindsOfContent) {
  Blob empty;
  Blob out("stale");
  empty.parseReals(out);
  EXPECT_EQ(realsOf(out), std::vector<double>{0});
  EXPECT_EQ(empty.tag, Raw);
  EXPECT_EQ(empty.size, 0u);

  Blob yes;
  yes = true;
  EXPECT_EQ(yes.asReal(), 1);
  EXPECT_EQ(yes.tag, Real);
  Blob no;
  no = false;
  no.parseReals(out);
  EXPECT_EQ(realsOf(out), std::vector<double>{0});
  EXPECT_EQ(realsOf(no), std::vector<double>{0});

  Blob list;
  list.setRealAt(4, 0);
  list.setRealAt(5, 1);
  list.parseReals(out);
  EXPECT_EQ(realsOf(out), (std::vector<double>{4, 5}));

  const unsigned char bytes[] = {'1', '2'};
  Blob raw(bytes, 2, Raw);
  EXPECT_EQ(raw.asReal(), 0);
  EXPECT_EQ(raw.tag, Raw);
  EXPECT_EQ(textOf(raw), "12");
}

TEST(ParseRealsTest, FollowsAValueDeliveredInPieces) {
  struct PieceRow {
    const char *name;
    std::vector<std::string> pieces;
    std::vector<double> numbers;
  };
  const PieceRow rows[] = {
      {"numberAcrossPieces", {"1", "2,", "3"}, {12, 3}},
      {"commaEndsAPiece", {"1,", "2"}, {1, 2}},
      // The comma is the last character of the text only in the last piece.
      {"trailingCommaInLastPiece", {"12", ","}, {12}},
      {"invalidStopsReading", {"1x", ",2"}, {1}},
  };
  for (const PieceRow &row : rows) {
    SCOPED_TRACE(row.name);
    PiecewiseText value(row.pieces);
    Blob out;
    value.parseReals(out);
    EXPECT_EQ(realsOf(out), row.numbers);
    // The value's storage holds one piece only: it keeps its text.
    EXPECT_EQ(value.tag, Text);
  }
}

// A text held in one piece is read by a shortcut when it is a list of plain
// decimal numbers; the same text in pieces always takes the general way. The
// two must agree bit for bit, and a text converted in place must end with the
// storage that storing its numbers one after another gives.
TEST(ParseRealsTest, OnePieceAgreesWithPieces) {
  std::mt19937 rng(7u);
  auto pick = [&rng](int hi) { return std::uniform_int_distribution<int>(0, hi)(rng); };
  auto digits = [&](int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
      s += static_cast<char>('0' + pick(9));
    return s;
  };
  auto plainNumber = [&] {
    std::string s;
    if (pick(3) == 0)
      s += "+-"[pick(1)];
    s += digits(pick(pick(4) == 0 ? 40 : 18));
    if (pick(1) == 1)
      s += "." + digits(pick(pick(8) == 0 ? 120 : 12));
    if (pick(3) == 0) {
      s += "eE"[pick(1)];
      if (pick(1) == 1)
        s += "+-"[pick(1)];
      s += digits(pick(4));
    }
    return s;
  };
  const std::string odd = " ,.eE+-x()<>a0";
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    for (int n = pick(round % 10 == 0 ? 40 : 5); n >= 0; --n)
      text += plainNumber() + (n > 0 ? "," : "");
    if (pick(4) == 0) // now and then something the shortcut must leave alone
      text.insert(static_cast<size_t>(pick(static_cast<int>(text.size()))), 1,
                  odd[static_cast<size_t>(pick(static_cast<int>(odd.size()) - 1))]);
    SCOPED_TRACE(text);

    std::vector<std::string> pieces;
    for (size_t at = 0; at < text.size();) {
      size_t n = 1 + static_cast<size_t>(pick(7));
      pieces.push_back(text.substr(at, n));
      at += n;
    }
    PiecewiseText inPieces(pieces);
    Blob fromPieces;
    inPieces.parseReals(fromPieces);

    Blob whole(text.c_str());
    Blob out;
    whole.parseReals(out);
    ASSERT_EQ(out.size, fromPieces.size);
    EXPECT_EQ(std::memcmp(out.data(), fromPieces.data(), out.size), 0);
    if (whole.tag == Real) {
      Blob stored;
      for (uint32_t i = 0; i < out.realCount(); ++i)
        stored.setRealAt(out.realAt(i), i);
      EXPECT_EQ(whole.capacity, stored.capacity);
      EXPECT_EQ(whole.size, stored.size);
    } else {
      EXPECT_EQ(textOf(whole), text);
    }
  }
}

} // namespace
} // namespace dvl
