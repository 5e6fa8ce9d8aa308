// The port goes away in the middle of a load: the scanner's end of the line
// hangs up after a number of frames, as when a USB adapter is pulled. The
// program must report the failed write and end at once with code 1, and
// every frame that got through before must be whole.
#include "scanfill_e2e.h"
#include "wire_checks.h"

#include <regex>

namespace {

struct HangUpCase {
  const char *name;
  std::string list;
  std::vector<std::string> dataTexts; // what a complete load would send
  size_t hangUpAfter;                 // frames, the opening frame included
};

void PrintTo(const HangUpCase &row, std::ostream *out) {
  *out << row.name;
}

const std::string fourChannels = "1 146.52\n2 146.53 N\n3 146.54 pdl\n4 146.55\n";
const std::vector<std::string> fourChannelTexts = {"C1^F146.5200^DS", "C2^F146.5300",
                                                   "C3^F146.5400^PS^DS^LS", "C4^F146.5500^DS"};

const HangUpCase hangUpCases[] = {
    {"AfterTheOpeningFrame", fourChannels, fourChannelTexts, 1},
    {"AfterTwoChannelFrames", fourChannels, fourChannelTexts, 3},
    {"AfterSearchFrames",
     "S1 144 148\nS2 150 152\nS3 160 162\n",
     {"J1^W144.0000^U148.0000", "J2^W150.0000^U152.0000", "J3^W160.0000^U162.0000"},
     3},
    // Every data frame got through; the closing frame is the one that fails.
    {"BeforeTheClosingFrame", fourChannels, fourChannelTexts, 5},
};

class PortLoss : public ScanfillE2E, public testing::WithParamInterface<HangUpCase> {};

TEST_P(PortLoss, ReportsTheWriteFailureAtOnceAndSendsOnlyWholeFrames) {
  const HangUpCase &row = GetParam();
  directory.write("list.txt", row.list);
  ProcessRun process;
  process.arguments = {"1", "list.txt"};
  process.timeLimit = std::chrono::seconds(10);
  size_t limit = row.hangUpAfter;
  Outcome outcome =
      run(process, 1, [limit](const scanner_sim::Frame &, size_t count) { return count >= limit; });

  ASSERT_FALSE(outcome.process.timedOut);
  EXPECT_EQ(outcome.process.exitCode, 1);
  std::vector<std::string> lines = outcome.lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_TRUE(std::regex_match(lines.back(),
                               std::regex("Write Failure\\. Error: [0-9]+  Error Flags: [0-9]+")))
      << lines.back();
  for (const std::string &line : lines)
    EXPECT_NE(line, "End Load.");
  EXPECT_EQ(outcome.process.err, "") << "a failed write is reported on the console, not raised";

  // Within a second of the hang-up: one pause and one failed write.
  ASSERT_NE(outcome.hungUpAt, scanner_sim::Clock::time_point{}) << "the line was never hung up";
  EXPECT_LT(outcome.process.ended - outcome.hungUpAt, std::chrono::seconds(1));

  // What arrived is the start of the load, frame for frame, and never the
  // closing frame.
  EXPECT_TRUE(noCorruptFrame(outcome.frames));
  std::vector<std::string> arrived = intactPayloads(outcome.frames);
  std::vector<std::string> complete = loadOf(row.dataTexts);
  ASSERT_GE(arrived.size(), row.hangUpAfter);
  ASSERT_LT(arrived.size(), complete.size());
  EXPECT_EQ(arrived,
            std::vector<std::string>(complete.begin(), complete.begin() + long(arrived.size())));
  // A progress line for every data frame that arrived, and at most one more
  // for a frame the terminal took just before the line went down.
  size_t progress = progressLineCount(lines);
  EXPECT_GE(progress, arrived.size() - 1);
  EXPECT_LE(progress, arrived.size());
}

INSTANTIATE_TEST_SUITE_P(Loads, PortLoss, testing::ValuesIn(hangUpCases),
                         [](const testing::TestParamInfo<HangUpCase> &info) {
                           return std::string(info.param.name);
                         });

} // namespace
