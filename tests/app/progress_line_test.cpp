// The progress lines: fixed widths that pad in front and never cut.
#include "app/progress_line.h"
#include "text_of.h"

#include <gtest/gtest.h>

namespace scanfill {
namespace {

// The three values to lay out, the channel's flags, and the exact line they must give.
struct ChannelLineCase {
  const char *name;
  const char *counter, *channel, *frequency;
  bool p, d, l;
  const char *expected;
};

void PrintTo(const ChannelLineCase &row, std::ostream *out) {
  *out << row.name;
}

// A line is Snd, the counter as given, a colon, the channel padded to 3, the frequency padded to
// 9, then a blank and a letter for each flag set. So 5 and 146.5200 become two blanks and 5, then
// one blank and 146.5200. The gap between them is only padding: 1234.5000 fills all 9 places and
// touches the channel. Letters come in the order D, L, P, not in the order of the p, d, l
// arguments.
const ChannelLineCase channelCases[] = {
    {"DelayOnly", "002", "5", "146.5200", false, true, false, "Snd002:  5 146.5200 D"},
    {"FlagsInDLPOrder", "003", "12", "162.5500", true, true, true, "Snd003: 12 162.5500 D L P"},
    {"NoFlags", "004", "7", "453.1000", false, false, false, "Snd004:  7 453.1000"},
    {"PAndLWithoutD", "005", "1", "146.0000", true, false, true, "Snd005:  1 146.0000 L P"},
    {"ChannelWiderThanThree", "002", "1234", "146.5200", false, true, false,
     "Snd002:1234 146.5200 D"},
    {"FrequencyFillsItsWidth", "002", "5", "1234.5000", false, false, false, "Snd002:  51234.5000"},
    {"CounterPastThreeDigits", "1000", "100", "146.5200", false, false, false,
     "Snd1000:100 146.5200"},
};

class ChannelProgressLine : public testing::TestWithParam<ChannelLineCase> {};

TEST_P(ChannelProgressLine, LaysOutThePieces) {
  const ChannelLineCase &row = GetParam();
  dvl::Value counter(row.counter), channel(row.channel), frequency(row.frequency);
  dvl::Value line = channelProgressLine(counter, channel, frequency, row.p, row.d, row.l);
  EXPECT_EQ(textOf(line), row.expected);
  // The frame is built from the same values: padding them would send blanks.
  EXPECT_EQ(textOf(channel), row.channel);
  // At 8 characters in a field of 9, padding in place would show here as a leading blank.
  EXPECT_EQ(textOf(frequency), row.frequency);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ChannelProgressLine, testing::ValuesIn(channelCases),
                         [](const testing::TestParamInfo<ChannelLineCase> &info) {
                           return std::string(info.param.name);
                         });

// The bank and both ends of the range, with the exact line they must give.
struct SearchLineCase {
  const char *name;
  const char *counter, *bank, *first, *second;
  const char *expected;
};

void PrintTo(const SearchLineCase &row, std::ostream *out) {
  *out << row.name;
}

const SearchLineCase searchCases[] = {
    {"OneDigitBank", "004", "1", "144.0000", "148.0000", "Snd004:S01 144.0000 148.0000"},
    {"BankSeven", "002", "7", "450.0000", "451.5000", "Snd002:S07 450.0000 451.5000"},
    {"BankAsWritten", "002", "01", "144.0000", "148.0000", "Snd002:S01 144.0000 148.0000"},
    {"WideBankAndFrequencies", "010", "123", "1300.0000", "0.0000",
     "Snd010:S1231300.0000   0.0000"},
};

class SearchProgressLine : public testing::TestWithParam<SearchLineCase> {};

TEST_P(SearchProgressLine, LaysOutThePieces) {
  const SearchLineCase &row = GetParam();
  dvl::Value counter(row.counter), bank(row.bank), first(row.first), second(row.second);
  dvl::Value line = searchProgressLine(counter, bank, first, second);
  EXPECT_EQ(textOf(line), row.expected);
  // Bank 1 shows as 01 in the line but must still read 1 here: the zero belongs to the display
  // only.
  EXPECT_EQ(textOf(bank), row.bank);
}

INSTANTIATE_TEST_SUITE_P(Layouts, SearchProgressLine, testing::ValuesIn(searchCases),
                         [](const testing::TestParamInfo<SearchLineCase> &info) {
                           // Names need to be unique within this table only, as the suite's name
                           // sets them apart from the channel rows.
                           return std::string(info.param.name);
                         });

} // namespace
} // namespace scanfill
