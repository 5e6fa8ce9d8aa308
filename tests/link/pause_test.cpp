// The pause after a data frame: the millisecond table of the two bases, the
// bounds of the conversion to whole milliseconds, and the sleep itself.
#include "link/load_protocol.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

namespace {

struct PauseRow {
  const char *label;
  const char *extraDelay; // as typed after -d; nullptr: no -d at all
  uint32_t afterChannel;
  uint32_t afterSearch;
};

void PrintTo(const PauseRow &row, std::ostream *out) {
  *out << row.label;
}

uint32_t pauseFor(const PauseRow &row, double base) {
  dvl::DATA delay;
  if (row.extraDelay != nullptr)
    delay = row.extraDelay;
  return scanfill::pauseMilliseconds(scanfill::pauseSeconds(delay, base));
}

// Each step is rounded to a double and the last one truncates, so some
// pauses are one millisecond short of delay + base.
const PauseRow pauseRows[] = {
    {"None", nullptr, 55, 75},
    {"Zero", "0", 55, 75},
    {"One", "1", 56, 76},
    {"Ten", "10", 65, 84},
    {"Twenty", "20", 75, 95},
    {"Thirty", "30", 84, 105},
    {"Fifty", "50", 105, 125},
    {"Hundred", "100", 155, 175},
    {"Thousand", "1000", 1055, 1075},
    {"LeadingNumberOfText", "10ms", 65, 84},
    {"NotANumber", "abc", 55, 75},
    {"NegativeShortens", "-50", 4, 24},
    // The sum goes below zero: no pause rather than a wrapped, enormous one.
    {"NegativeBeyondTheBase", "-100", 0, 0},
};

class Pause : public testing::TestWithParam<PauseRow> {};

TEST_P(Pause, LastsTheTabledMilliseconds) {
  EXPECT_EQ(pauseFor(GetParam(), scanfill::channelPause), GetParam().afterChannel);
  EXPECT_EQ(pauseFor(GetParam(), scanfill::searchPause), GetParam().afterSearch);
}

INSTANTIATE_TEST_SUITE_P(ExtraDelays, Pause, testing::ValuesIn(pauseRows),
                         [](const testing::TestParamInfo<PauseRow> &info) {
                           return std::string(info.param.label);
                         });

struct MillisecondsRow {
  const char *label;
  double seconds;
  uint32_t milliseconds;
};

void PrintTo(const MillisecondsRow &row, std::ostream *out) {
  *out << row.label;
}

// 0xFFFFFFFF is INFINITE to Sleep: the longest pause stays one below it.
constexpr uint32_t longest = 0xFFFFFFFEu;

const MillisecondsRow millisecondsRows[] = {
    {"Truncates", 0.0559999, 55},
    {"BelowOneMillisecond", 0.0009, 0},
    {"NegativeFraction", -0.0005, 0},
    {"Negative", -2.5, 0},
    {"NotANumber", std::numeric_limits<double>::quiet_NaN(), 0},
    {"MinusInfinity", -std::numeric_limits<double>::infinity(), 0},
    {"LongestThatFits", 4294967.2939, 4294967293u},
    {"BeyondADword", 5e9, longest},
    {"Infinity", std::numeric_limits<double>::infinity(), longest},
};

class PauseMilliseconds : public testing::TestWithParam<MillisecondsRow> {};

TEST_P(PauseMilliseconds, AreWholeAndBounded) {
  EXPECT_EQ(scanfill::pauseMilliseconds(GetParam().seconds), GetParam().milliseconds);
}

INSTANTIATE_TEST_SUITE_P(Seconds, PauseMilliseconds, testing::ValuesIn(millisecondsRows),
                         [](const testing::TestParamInfo<MillisecondsRow> &info) {
                           return std::string(info.param.label);
                         });

using Clock = std::chrono::steady_clock;

double secondsTaken(dvl::Blob &seconds, dvl::Value &result) {
  Clock::time_point start = Clock::now();
  result = scanfill::sleepSeconds(seconds);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

TEST(SleepSeconds, SleepsTheTruncatedTimeAndReturnsZero) {
  dvl::Value seconds("0.1"); // a text is read as its number
  dvl::Value result;
  double taken = secondsTaken(seconds, result);
  EXPECT_GE(taken, 0.1);
  EXPECT_LT(taken, 5.0);
  EXPECT_EQ(result.tag, dvl::Real);
  EXPECT_EQ(result.asReal(), 0.0);
}

TEST(SleepSeconds, ANegativeTimeDoesNotWrapToAnEndlessSleep) {
  dvl::DATA seconds(-1);
  dvl::Value result;
  EXPECT_LT(secondsTaken(seconds, result), 5.0);
}

} // namespace
