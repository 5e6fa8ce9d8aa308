// The pause after each data frame, measured where the scanner sees it: the
// next frame arrives at least the pause after the previous one was written.
// Bounded from below; the bound above only catches a pause in the wrong
// unit.
#include "scanfill_e2e.h"

namespace {

using std::chrono::milliseconds;

struct PauseCase {
  const char *name;
  const char *delayWord; // nullptr: no -d word
  milliseconds afterChannel;
  milliseconds afterSearch;
};

void PrintTo(const PauseCase &row, std::ostream *out) {
  *out << row.name;
}

const PauseCase pauseCases[] = {
    {"NoDelayWord", nullptr, milliseconds(55), milliseconds(75)},
    {"ZeroDelay", "-d0", milliseconds(55), milliseconds(75)},
    {"TenMillisecondsSlashForm", "/d10", milliseconds(65), milliseconds(84)},
    {"FiftyMilliseconds", "-d50", milliseconds(105), milliseconds(125)},
    // A negative delay shortens the pause; one below the base must not
    // turn into an endless wait.
    {"NegativeDelayBelowTheBase", "-d-100", milliseconds(0), milliseconds(0)},
};

class Pause : public ScanfillE2E, public testing::WithParamInterface<PauseCase> {};

TEST_P(Pause, SeparatesTheFrames) {
  const PauseCase &row = GetParam();
  directory.write("list.txt", "5 146.52\nS1 144 148\n7 453.1 N\n");
  std::vector<std::string> arguments{"1", "list.txt"};
  if (row.delayWord != nullptr)
    arguments.push_back(row.delayWord);
  Outcome outcome = run(arguments);

  ASSERT_EQ(outcome.process.exitCode, 0) << outcome.process.out;
  ASSERT_EQ(outcome.frames.size(), 5u);
  // Frames: opening, channel, search, channel, closing.
  const milliseconds pauses[] = {row.afterChannel, row.afterSearch, row.afterChannel};
  for (size_t i = 1; i <= 3; ++i) {
    milliseconds pause = pauses[i - 1];
    std::chrono::microseconds gap = outcome.pauseAfter(i);
    EXPECT_GE(gap.count(), std::chrono::microseconds(pause).count()) << "µs after frame " << i;
    EXPECT_LT(gap.count(), std::chrono::microseconds(pause + milliseconds(2000)).count())
        << "µs after frame " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Delays, Pause, testing::ValuesIn(pauseCases),
                         [](const testing::TestParamInfo<PauseCase> &info) {
                           return std::string(info.param.name);
                         });

} // namespace
