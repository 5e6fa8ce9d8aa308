// The Enter wait: the prompt and one line taken when the flag is true,
// nothing at all otherwise, and no hang at end of input.
#include "app/enter_wait.h"
#include "child_process.h"

#include "dvl/io/console.h"

#include <gtest/gtest.h>

#include <iostream>

namespace {

enum class Flag { NeverSet, True, False };

struct WaitRow {
  const char *label;
  Flag flag;
  const char *input; // followed by end of input
  // What the wait prints, then in brackets the next line left for a later
  // read: the wait takes exactly one line.
  const char *output;
};

void PrintTo(const WaitRow &row, std::ostream *out) {
  *out << row.label;
}

const WaitRow waitRows[] = {
    {"TrueTakesOneLine", Flag::True, "first\nsecond\n", "\"Enter\" to continue.[second]"},
    {"TrueTakesAnEmptyLine", Flag::True, "\nsecond\n", "\"Enter\" to continue.[second]"},
    {"TrueAtEndOfInput", Flag::True, "", "\"Enter\" to continue.[]"},
    {"FalseLeavesInput", Flag::False, "first\nsecond\n", "[first]"},
    {"NeverSetLeavesInput", Flag::NeverSet, "first\nsecond\n", "[first]"},
};

class EnterWait : public testing::TestWithParam<WaitRow> {};

TEST_P(EnterWait, PromptsAndReadsOnlyWhenFlagged) {
  const WaitRow &row = GetParam();
  ChildResult result = runInChild(
      [&row] {
        dvl::DATA &flag = scanfill::waitForEnterFlag();
        if (row.flag == Flag::NeverSet)
          flag.clear();
        else
          flag = row.flag == Flag::True;
        scanfill::waitForEnterIfFlagged();
        dvl::Value next;
        std::cin >> next;
        std::cout << "[" << next << "]";
      },
      ChildInput{row.input, false});
  EXPECT_FALSE(result.timedOut);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.output, row.output);
}

INSTANTIATE_TEST_SUITE_P(Flags, EnterWait, testing::ValuesIn(waitRows),
                         [](const testing::TestParamInfo<WaitRow> &info) {
                           return std::string(info.param.label);
                         });

} // namespace
