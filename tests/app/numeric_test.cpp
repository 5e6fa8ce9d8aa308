// isNumeric and consistsOf over values, with and without a selection.
#include "app/numeric.h"
#include "text_of.h"

#include <gtest/gtest.h>

namespace scanfill {
namespace {

// Shared by both tables below, for isNumeric and for consistsOf.
struct TextCase {
  const char *name;
  const char *text;
  // The selection is half-open and counts bytes from 0: 2 to 4 in ab12cd picks 12.
  int32_t selBegin; // -1: unset
  int32_t selEnd;
  bool expected;
};

void PrintTo(const TextCase &row, std::ostream *out) {
  *out << row.name;
}

class IsNumeric : public testing::TestWithParam<TextCase> {};

// Checks the answer, then that asking left the value's tag, text and selection as they were.
TEST_P(IsNumeric, JudgesTheSelectedText) {
  const TextCase &row = GetParam();
  dvl::Value v(row.text);
  // Set after construction; with -1 in both, the whole text is judged.
  v.selBegin = row.selBegin;
  v.selEnd = row.selEnd;
  EXPECT_EQ(isNumeric(v), row.expected);
  EXPECT_EQ(v.tag, dvl::Text) << "the value is not converted";
  // The whole text is expected even where a selection is set, so textOf does not cut to the
  // selection.
  EXPECT_EQ(textOf(v), row.text);
  EXPECT_EQ(v.selBegin, row.selBegin);
  EXPECT_EQ(v.selEnd, row.selEnd);
}

// The selection alone decides: 12ab fails with 2 to 4, which picks ab, despite its leading digits.
// Selecting nothing is not numeric, so 12 with 1 to 1 is false.
const TextCase numericCases[] = {
    {"Integer", "5", -1, -1, true},
    {"LeadingZeros", "007", -1, -1, true},
    {"Decimal", "146.52", -1, -1, true},
    {"TrailingPoint", "146.", -1, -1, true},
    {"Empty", "", -1, -1, false},
    {"UnitAttached", "146.52MHz", -1, -1, false},
    {"TwoPoints", "146..5", -1, -1, false},
    {"LetterAfterDigit", "5a", -1, -1, false},
    {"LeadingBlank", " 5", -1, -1, false},
    {"Word", "abc", -1, -1, false},
    {"SelectedDigitsInsideWord", "ab12cd", 2, 4, true},
    {"SelectedLetters", "12ab", 2, 4, false},
    {"EmptySelection", "12", 1, 1, false},
};

INSTANTIATE_TEST_SUITE_P(Texts, IsNumeric, testing::ValuesIn(numericCases),
                         [](const testing::TestParamInfo<TextCase> &info) {
                           return std::string(info.param.name);
                         });

TEST(IsNumericOnANumber, LeavesTheNumberAsANumber) {
  dvl::Value v(146.52);
  EXPECT_TRUE(isNumeric(v));
  EXPECT_EQ(v.tag, dvl::Real) << "reading the text of a copy, not of the value";
  // Exact comparison is right here, as the stored number must come through without any conversion.
  EXPECT_EQ(v.asReal(), 146.52);
}

class ConsistsOf : public testing::TestWithParam<TextCase> {};

// The set is the same for every row; only the text and its selection vary.
TEST_P(ConsistsOf, TestsEveryByteAgainstDNLP) {
  const TextCase &row = GetParam();
  dvl::Value v(row.text);
  v.selBegin = row.selBegin;
  v.selEnd = row.selEnd;
  EXPECT_EQ(consistsOf(v, "DNLP"), row.expected);
  EXPECT_EQ(textOf(v), row.text);
}

// Order and repetition do not matter, but case does. In xPDx, 1 to 3 picks PD and holds, while 0
// to 3 picks xPD and fails on the x.
const TextCase consistsCases[] = {
    {"AllFourLetters", "PDLN", -1, -1, true},
    {"OneLetterRepeated", "DDD", -1, -1, true},
    {"LowerCaseDiffers", "pdl", -1, -1, false},
    {"StrayLetter", "PDX", -1, -1, false},
    {"Empty", "", -1, -1, false},
    {"SelectionInside", "xPDx", 1, 3, true},
    {"SelectionTakesStray", "xPDx", 0, 3, false},
    {"EmptySelection", "PD", 1, 1, false},
};

INSTANTIATE_TEST_SUITE_P(Texts, ConsistsOf, testing::ValuesIn(consistsCases),
                         [](const testing::TestParamInfo<TextCase> &info) {
                           return std::string(info.param.name);
                         });

TEST(ConsistsOfEmptySet, HoldsForNoText) {
  dvl::Value v("D");
  dvl::Blob empty("");
  EXPECT_FALSE(consistsOf(v, empty));
}

} // namespace
} // namespace scanfill
