// Classifying list-file lines: the typical lines a user writes and the ways
// a line can go wrong, each with the record it must give.
#include "app/list_line.h"
#include "text_of.h"

#include <gtest/gtest.h>

#include <string>

namespace scanfill {
namespace {

// One line and the record it must give. The kind decides which columns count: a Channel row uses
// number, first and the flags, a Search row uses number, first and second, and a Nothing row is
// judged by its kind alone, so its other columns are never compared.
struct LineCase {
  const char *name;
  // Kept with its length, which the test passes on, so the value gets exactly these bytes and no
  // terminator is searched for.
  std::string line;
  RecordKind kind;
  const char *number; // the channel or the bank text
  const char *first;  // the frequency, or the first end of a search range
  const char *second; // the second end of a search range
  // A channel line without a usable flag word gives false, true, false: d is on by default and
  // goes off when an N clears it.
  bool p, d, l;       // channel flags
};

// Without this overload a failure would show the row as raw bytes, which do not tell which line
// was being classified.
void PrintTo(const LineCase &row, std::ostream *out) {
  *out << row.name;
}

// Short names keep the table rows readable, and the test's branches use the same ones.
constexpr RecordKind Nothing = RecordKind::Nothing;
constexpr RecordKind Channel = RecordKind::Channel;
constexpr RecordKind Search = RecordKind::Search;

// Flag letters apply from left to right on top of the default, in either case: ND ends with d on,
// DN with d off, and nLp with p and l on and d off. One stray letter voids the whole word, so PDLX
// leaves the default and sets neither p nor l. A comma ends an item: 146,52 gives the frequency
// 146, and the 52 lands where a flag word would stand and changes nothing. A second point ends an
// item only after a digit: 146.52.3 gives 146.52, but 146..5 makes the line Nothing.
const LineCase lineCases[] = {
    // Typical lines.
    {"ChannelWithDefaults", "5 146.52", Channel, "5", "146.52", "", false, true, false},
    {"ChannelWithAllFlags", "12   162.55  pdl", Channel, "12", "162.55", "", true, true, true},
    {"ChannelWithNoFlag", "7 453.1 N", Channel, "7", "453.1", "", false, false, false},
    {"ChannelKeepsLeadingZeros", "007 146", Channel, "007", "146", "", false, true, false},
    {"Search", "S1 144.0 148.0", Search, "1", "144.0", "148.0", false, true, false},
    {"LowerCaseSearchWithTrailingWords", "s2 450 451.5 comment", Search, "2", "450", "451.5", false,
     true, false},
    {"OtherFlagWordIsIgnored", "5 146.52 X", Channel, "5", "146.52", "", false, true, false},
    {"UnitAttachedToFrequency", "5 146.52MHz", Nothing, "", "", "", false, true, false},
    {"BlankAfterTheS", "S 1 144 148", Nothing, "", "", "", false, true, false},
    {"Heading", "Channel list", Nothing, "", "", "", false, true, false},
    // Lines that carry nothing.
    {"Empty", "", Nothing, "", "", "", false, true, false},
    {"BlanksOnly", "   \t ", Nothing, "", "", "", false, true, false},
    {"PunctuationOnly", "---- ;; ## ..", Nothing, "", "", "", false, true, false},
    {"ChannelWithoutFrequency", "5", Nothing, "", "", "", false, true, false},
    {"WordStartingWithDigit", "5a 146.52", Nothing, "", "", "", false, true, false},
    {"SearchBankNotNumeric", "Sx 144 148", Nothing, "", "", "", false, true, false},
    {"TwoPointsInFrequency", "5 146..5", Nothing, "", "", "", false, true, false},
    {"ByteOrderMarkBeforeFirstWord",
     "\xEF\xBB\xBF"
     "5 146.52",
     Nothing, "", "", "", false, true, false},
    // Separators before and inside the items.
    {"LeadingSemicolonIsNoComment", "; 5 146.52", Channel, "5", "146.52", "", false, true, false},
    {"LeadingHashIsNoComment", "# 5 146.52", Channel, "5", "146.52", "", false, true, false},
    {"TabsSeparate", "5\t146.52\tL", Channel, "5", "146.52", "", false, true, true},
    {"DecimalCommaSplitsFrequency", "5 146,52", Channel, "5", "146", "", false, true, false},
    {"UnitAfterBlankIsFlagWord", "5 146.52 MHz", Channel, "5", "146.52", "", false, true, false},
    {"ItemEndsBeforeSecondPoint", "5 146.52.3 N", Channel, "5", "146.52", "", false, true, false},
    {"TrailingPointBelongsToItem", "5 146. P", Channel, "5", "146.", "", true, true, false},
    {"PointBeforeWordIsSkipped", "5 .5", Channel, "5", "5", "", false, true, false},
    // Flag words.
    {"LowerCaseL", "5 146.52 l", Channel, "5", "146.52", "", false, true, true},
    {"POnlyKeepsDelay", "5 146.52 P", Channel, "5", "146.52", "", true, true, false},
    {"OnlyFirstFlagWordCounts", "5 146.52 P L", Channel, "5", "146.52", "", true, true, false},
    {"DAfterNWins", "5 146.52 ND", Channel, "5", "146.52", "", false, true, false},
    {"NAfterDWins", "5 146.52 DN", Channel, "5", "146.52", "", false, false, false},
    {"MixedCaseFlags", "5 146.52 nLp", Channel, "5", "146.52", "", true, false, true},
    {"FlagWordWithStrayLetter", "5 146.52 PDLX", Channel, "5", "146.52", "", false, true, false},
    {"WordsAfterFlagsIgnored", "5 146.52 N L", Channel, "5", "146.52", "", false, false, false},
    // Search ranges, whose frequencies are taken untested.
    {"SearchBankKeepsLeadingZero", "S01 144 148", Search, "01", "144", "148", false, true, false},
    {"SearchMissingSecondFrequency", "S7 144", Search, "7", "144", "", false, true, false},
    {"SearchWithoutFrequencies", "s3", Search, "3", "", "", false, true, false},
    {"SearchNonNumericFrequencyUsed", "S4 144 abc", Search, "4", "144", "abc", false, true, false},
};

class ClassifyLine : public testing::TestWithParam<LineCase> {};

// Classifies the row's line and compares only the fields that belong to its kind.
TEST_P(ClassifyLine, GivesTheRecord) {
  const LineCase &row = GetParam();
  // The row outlives this value, so the pointer into its string stays good for the whole test.
  dvl::Value line(row.line.data(), static_cast<uint32_t>(row.line.size()), dvl::Text);
  LineRecord record = classifyLine(line);

  // An assertion, not an expectation: with the wrong kind, the comparisons below would look at
  // fields of another kind and bury the real failure.
  ASSERT_EQ(record.kind, row.kind);
  if (row.kind == Channel) {
    EXPECT_EQ(textOf(record.channel), row.number);
    EXPECT_EQ(textOf(record.frequency), row.first);
    EXPECT_EQ(record.pFlag, row.p);
    EXPECT_EQ(record.dFlag, row.d);
    EXPECT_EQ(record.lFlag, row.l);
  } else if (row.kind == Search) {
    // The flags are left out here, so those columns of a Search row state no requirement.
    EXPECT_EQ(textOf(record.bank), row.number);
    EXPECT_EQ(textOf(record.firstFrequency), row.first);
    EXPECT_EQ(textOf(record.secondFrequency), row.second);
  }
}

// ValuesIn makes one test of each row, so a line added to the table runs without a change here.
INSTANTIATE_TEST_SUITE_P(Lines, ClassifyLine, testing::ValuesIn(lineCases),
                         [](const testing::TestParamInfo<LineCase> &info) {
                           // GoogleTest rejects duplicate names and punctuation in them, hence row
                           // names written as one word.
                           return std::string(info.param.name);
                         });

// The record's texts are the file's bytes: a channel held as a number would
// go out as 7 rather than 007, and a frequency read as a number would lose
// the form the user wrote.
TEST(ClassifyLine, KeepsTheTextsAsWritten) {
  // Leading zeros in the channel and a trailing zero in the frequency are what a trip through a
  // number would drop.
  dvl::Value line("007 146.50 N");
  LineRecord record = classifyLine(line);
  ASSERT_EQ(record.kind, Channel);
  // The tag rules out a number directly, whatever text a number would print as.
  EXPECT_EQ(record.channel.tag, dvl::Text);
  EXPECT_EQ(record.frequency.tag, dvl::Text);
  EXPECT_EQ(textOf(record.channel), "007");
  EXPECT_EQ(textOf(record.frequency), "146.50");
  // The same value went into the call, so a classifier that cut words off it in place would leave
  // a shorter text here.
  EXPECT_EQ(textOf(line), "007 146.50 N") << "classifying does not edit the line";
}

} // namespace
} // namespace scanfill
