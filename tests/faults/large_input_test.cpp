// Very large list files: a million lines, ten megabytes of zero bytes, a
// single line of a hundred megabytes, a channel word too long for a frame.
// The program reads them piece by piece: it must end with the right frames
// and exit code, and its memory must stay bounded by what it holds at once
// (a piece and the current line), measured as the child's peak resident
// set. Lines that the rules ignore cost no pause, so only the reading and
// the classification run.
#include "scanfill_e2e.h"
#include "wire_checks.h"

namespace {

constexpr long megabyte = 1024;              // in the kilobytes of the peak
constexpr size_t fileMegabyte = 1024 * 1024; // in bytes

#ifdef FAULT_TESTS_SANITIZED
// The sanitizers' shadow memory, red zones and quarantine of freed blocks
// (up to 256 MB) come on top of what the program itself holds.
constexpr long sanitizerAllowance = 320 * megabyte;
#else
constexpr long sanitizerAllowance = 0;
#endif

struct LargeCase {
  const char *name;
  std::string (*content)();
  std::vector<std::string> dataTexts; // the data frames' payloads after the header
  std::string err;                    // what the program writes on standard error
  long peakLimit;                     // in kilobytes, for the program itself
};

void PrintTo(const LargeCase &row, std::ostream *out) {
  *out << row.name;
}

// A million lines, all ignored but three channel or search lines at the
// start, in the middle and at the end.
std::string millionLines() {
  std::string ignored;
  for (int i = 0; i < 499'998; ++i)
    ignored += "x\n";
  return "5 146.52\n" + ignored + "7 453.1 N\n" + ignored + "S1 144 148\n" + "x\n";
}

// Ten megabytes of zero bytes between two channel lines: one long line
// without a word, which the rules ignore.
std::string zeroBytes() {
  return "5 146.52\n" + std::string(10 * fileMegabyte, '\0') + "\n7 453.1 N\n";
}

// One line of a hundred megabytes and no line end: a single word that is
// not a number, ignored. The line is copied whole before it is classified,
// and the classification copies its first word, so a few times its size
// are held at once.
std::string hundredMegabyteWord() {
  return std::string(100 * fileMegabyte, 'x');
}

// A channel number of a million digits: the frame would not fit its count
// byte, so the line is skipped with a message and the load goes on.
std::string megabyteChannelWord() {
  return std::string(fileMegabyte, '7') + " 146.52\n5 146.52\n";
}

const LargeCase largeCases[] = {
    {"MillionLines",
     millionLines,
     {"C5^F146.5200^DS", "C7^F453.1000", "J1^W144.0000^U148.0000"},
     "",
     64 * megabyte},
    {"TenMegabytesOfZeroBytes", zeroBytes, {"C5^F146.5200^DS", "C7^F453.1000"}, "", 64 * megabyte},
    {"HundredMegabyteLine", hundredMegabyteWord, {}, "", 500 * megabyte},
    {"ChannelWordTooLongForAFrame",
     megabyteChannelWord,
     {"C5^F146.5200^DS"},
     "Line 1 skipped: its frame would be 1048595 bytes, more than a frame can hold.\n",
     64 * megabyte},
};

class LargeInput : public ScanfillE2E, public testing::WithParamInterface<LargeCase> {};

TEST_P(LargeInput, LoadsWithBoundedMemory) {
  const LargeCase &row = GetParam();
  directory.write("list.txt", row.content());
  ProcessRun process;
  process.arguments = {"1", "list.txt"};
  process.timeLimit = std::chrono::seconds(90);
  Outcome outcome = run(process, 1, WireRecorder::FrameHook());

  ASSERT_FALSE(outcome.process.timedOut);
  EXPECT_EQ(outcome.process.exitCode, 0);
  EXPECT_EQ(outcome.process.err, row.err);
  EXPECT_TRUE(noCorruptFrame(outcome.frames));
  EXPECT_EQ(intactPayloads(outcome.frames), loadOf(row.dataTexts));
  std::vector<std::string> lines = outcome.lines();
  EXPECT_EQ(progressLineCount(lines), row.dataTexts.size());
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "End Load.");

  long limit = row.peakLimit + sanitizerAllowance;
  ASSERT_GT(outcome.process.peakMemoryKb, 0) << "no peak resident set measured";
  EXPECT_LT(outcome.process.peakMemoryKb, limit)
      << "peak resident set " << outcome.process.peakMemoryKb << " kB";
  RecordProperty("peakKilobytes", int(outcome.process.peakMemoryKb));
}

INSTANTIATE_TEST_SUITE_P(Lists, LargeInput, testing::ValuesIn(largeCases),
                         [](const testing::TestParamInfo<LargeCase> &info) {
                           return std::string(info.param.name);
                         });

} // namespace
