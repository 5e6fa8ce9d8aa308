// List files as users write them: every line-end form, stray bytes, lines
// that carry nothing, flags in any case, and what each sends to the scanner.
#include "scanfill_e2e.h"

namespace {

struct ListCase {
  const char *name;
  std::string content;
  std::vector<std::string> payloads; // the data frames' payloads, in order
  std::vector<std::string> progress; // the console lines the load prints
};

void PrintTo(const ListCase &row, std::ostream *out) {
  *out << row.name;
}

std::string channel(const std::string &text) {
  return channelHeader() + text;
}

std::string search(const std::string &text) {
  return searchHeader() + text;
}

const std::vector<std::string> twoChannels = {channel("C5^F146.5200^DS"), channel("C7^F453.1000")};
const std::vector<std::string> twoChannelLines = {"Snd002:  5 146.5200 D", "Snd003:  7 453.1000"};

const ListCase listCases[] = {
    {"CrLf", "5 146.52\r\n7 453.1 N\r\n", twoChannels, twoChannelLines},
    {"Lf", "5 146.52\n7 453.1 N\n", twoChannels, twoChannelLines},
    {"Cr", "5 146.52\r7 453.1 N\r", twoChannels, twoChannelLines},
    {"LfCr", "5 146.52\n\r7 453.1 N\n\r", twoChannels, twoChannelLines},
    {"NoFinalLineEnd", "5 146.52\r\n7 453.1 N", twoChannels, twoChannelLines},
    {"MixedLineEnds",
     "5 146.52\r12 162.55 pdl\n7 453.1 N\r\nS1 144 148\n\r",
     {channel("C5^F146.5200^DS"), channel("C12^F162.5500^PS^DS^LS"), channel("C7^F453.1000"),
      search("J1^W144.0000^U148.0000")},
     {"Snd002:  5 146.5200 D", "Snd003: 12 162.5500 D L P", "Snd004:  7 453.1000",
      "Snd005:S01 144.0000 148.0000"}},
    {"EmptyLinesBetween", "5 146.52\r\r\n\n7 453.1 N\r\r", twoChannels, twoChannelLines},
    {"EmptyFile", "", {}, {}},
    {"OnlyIgnoredLines", "Channel list\n\n  \t\n---- ;; ..\n5 146.52MHz\n", {}, {}},
    {"ByteOrderMarkHidesFirstLine",
     "\xEF\xBB\xBF"
     "5 146.52\n7 453.1 N\n",
     {channel("C7^F453.1000")},
     {"Snd002:  7 453.1000"}},
    {"HeadingBlankAndPunctuationLines",
     "My scanner\n\n  \t\n#####\n5 146.52\n-- end --\n7 453.1 N\n", twoChannels, twoChannelLines},
    {"SeparatorBeforeChannelIsNoComment",
     "; 5 146.52\n",
     {channel("C5^F146.5200^DS")},
     {"Snd002:  5 146.5200 D"}},
    {"FlagsInAnyCase",
     "5 146.52 pDl\n6 146.53 n\n7 146.54 P\n8 146.55 l\n",
     {channel("C5^F146.5200^PS^DS^LS"), channel("C6^F146.5300"), channel("C7^F146.5400^PS^DS"),
      channel("C8^F146.5500^DS^LS")},
     {"Snd002:  5 146.5200 D L P", "Snd003:  6 146.5300", "Snd004:  7 146.5400 D P",
      "Snd005:  8 146.5500 D L"}},
    {"ChannelAsWritten",
     "007 146.52345\n",
     {channel("C007^F146.5235^DS")},
     {"Snd002:007 146.5235 D"}},
    {"SearchWithoutSecondFrequency",
     "S2 450\n",
     {search("J2^W450.0000^U0.0000")},
     {"Snd002:S02 450.0000   0.0000"}},
    {"SearchBankAsWritten",
     "s07 144 148 comment\n",
     {search("J07^W144.0000^U148.0000")},
     {"Snd002:S07 144.0000 148.0000"}},
};

class ListFile : public ScanfillE2E, public testing::WithParamInterface<ListCase> {};

TEST_P(ListFile, SendsOneFramePerUsableLine) {
  const ListCase &row = GetParam();
  std::string list = directory.write("list.txt", row.content);
  Outcome outcome = run({"1", "list.txt"});

  std::vector<std::string> payloads{openingPayload()};
  payloads.insert(payloads.end(), row.payloads.begin(), row.payloads.end());
  payloads.push_back(closingPayload());
  EXPECT_EQ(outcome.payloads(), payloads);

  std::vector<std::string> lines{banner(), "Port opened: COM1", "File opened: " + list,
                                 "Begin Load."};
  lines.insert(lines.end(), row.progress.begin(), row.progress.end());
  lines.push_back("End Load.");
  EXPECT_EQ(outcome.lines(), lines);
  EXPECT_EQ(outcome.process.err, "");
  EXPECT_EQ(outcome.process.exitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(Lists, ListFile, testing::ValuesIn(listCases),
                         [](const testing::TestParamInfo<ListCase> &info) {
                           return std::string(info.param.name);
                         });

// A line whose payload would not fit the count byte is not sent: it would
// reach the scanner as a corrupt frame. The run names it and goes on.
TEST_F(ScanfillE2E, LineTooLongForAFrameIsSkippedAndNamed) {
  // A channel payload is 16 bytes besides the channel text: 238 digits make
  // the largest payload that fits, 239 one byte too many.
  std::string fits(238, '1');
  std::string tooLong(239, '2');
  directory.write("list.txt", "5 146.52\n\n" + tooLong + " 146.52\n" + fits + " 146.52\n" +
                                  "9 1e300\n7 453.1 N\n");
  Outcome outcome = run({"1", "list.txt"});

  EXPECT_EQ(outcome.process.err,
            "Line 3 skipped: its frame would be 258 bytes, more than a frame can hold.\n"
            "Line 5 skipped: its frame would be 318 bytes, more than a frame can hold.\n");
  EXPECT_EQ(outcome.payloads(),
            (std::vector<std::string>{openingPayload(), channel("C5^F146.5200^DS"),
                                      channel("C" + fits + "^F146.5200^DS"),
                                      channel("C7^F453.1000"), closingPayload()}));
  ASSERT_EQ(outcome.frames.size(), 5u);
  EXPECT_EQ(outcome.frames[2].bytes.size(), 257u) << "the longest frame there is";
  EXPECT_EQ(outcome.frames[2].bytes[1], 0xFF);
  std::vector<std::string> lines = outcome.lines();
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[4], "Snd002:  5 146.5200 D");
  EXPECT_EQ(lines[5], "Snd003:" + fits + " 146.5200 D");
  EXPECT_EQ(lines[6], "Snd004:  7 453.1000") << "a skipped line takes no number";
  EXPECT_EQ(lines[7], "End Load.");
  EXPECT_EQ(outcome.process.exitCode, 0);
}

// A frequency with more digits than a double can hold reads as infinity,
// which would go out as the text "<Infinity>": such a line is skipped and
// named, like one whose frame is too long.
TEST_F(ScanfillE2E, FrequencyBeyondTheRangeOfNumbersIsSkippedAndNamed) {
  std::string huge(400, '9');
  directory.write("list.txt", "5 " + huge + "\nS1 144 " + huge + "\n7 453.1 N\n");
  Outcome outcome = run({"1", "list.txt"});

  EXPECT_EQ(outcome.process.err, "Line 1 skipped: its frequency is too large to send.\n"
                                 "Line 2 skipped: its frequency is too large to send.\n");
  EXPECT_EQ(outcome.payloads(), (std::vector<std::string>{openingPayload(), channel("C7^F453.1000"),
                                                          closingPayload()}));
  std::vector<std::string> lines = outcome.lines();
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[4], "Snd002:  7 453.1000");
  EXPECT_EQ(outcome.process.exitCode, 0);
}

} // namespace
