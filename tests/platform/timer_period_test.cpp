// timeBeginPeriod and timeEndPeriod: counted requests, and on Linux the
// timer slack they tighten for the time a period is in force.
#include <windows.h>

#include <mmsystem.h>

#include <gtest/gtest.h>

#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace {

#ifdef __linux__
// prctl hands the calling thread's slack back as its return value, in nanoseconds, so a failed
// call shows up as -1.
int timerSlack() {
  return prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0);
}

// Starts every test from a known slack that is not the tightened one.
class TimerPeriod : public testing::Test {
protected:
  void SetUp() override {
    // Read before the next line overwrites it; TearDown needs the old value because the slack
    // belongs to the thread and outlasts the test.
    saved = timerSlack();
    ASSERT_EQ(prctl(PR_SET_TIMERSLACK, ordinarySlack, 0, 0, 0), 0);
  }
  void TearDown() override { prctl(PR_SET_TIMERSLACK, static_cast<unsigned long>(saved), 0, 0, 0); }

  static constexpr unsigned long ordinarySlack = 50000;
  int saved = 0;
};
#else
// Without timer slack there is nothing to save, but the tests common to both platforms still need
// a fixture of this name.
class TimerPeriod : public testing::Test {};
#endif

TEST_F(TimerPeriod, BeginAndEndSucceedInPairs) {
  EXPECT_EQ(timeBeginPeriod(1), static_cast<MMRESULT>(TIMERR_NOERROR));
  EXPECT_EQ(timeEndPeriod(1), static_cast<MMRESULT>(TIMERR_NOERROR));
}

TEST_F(TimerPeriod, RefusesAPeriodOfZero) {
  EXPECT_EQ(timeBeginPeriod(0), static_cast<MMRESULT>(TIMERR_NOCANDO));
  EXPECT_EQ(timeEndPeriod(0), static_cast<MMRESULT>(TIMERR_NOCANDO));
}

TEST_F(TimerPeriod, RefusesAnEndWithoutABegin) {
  // Relies on the tests that ran before in this process having ended each period they began.
  EXPECT_EQ(timeEndPeriod(1), static_cast<MMRESULT>(TIMERR_NOCANDO));
}

#ifdef __linux__
TEST_F(TimerPeriod, TightensTheTimerSlackWhileInForce) {
  ASSERT_EQ(timeBeginPeriod(1), static_cast<MMRESULT>(TIMERR_NOERROR));
  EXPECT_EQ(timerSlack(), 1);
  ASSERT_EQ(timeEndPeriod(1), static_cast<MMRESULT>(TIMERR_NOERROR));
  EXPECT_EQ(timerSlack(), static_cast<int>(ordinarySlack));
}

// After begin 1, begin 5 and end 5, one request is still open, so the slack stays at 1; end 1
// closes the last and brings back 50000.
TEST_F(TimerPeriod, RestoresTheSlackOnlyAtTheLastEnd) {
  ASSERT_EQ(timeBeginPeriod(1), static_cast<MMRESULT>(TIMERR_NOERROR));
  ASSERT_EQ(timeBeginPeriod(5), static_cast<MMRESULT>(TIMERR_NOERROR));
  ASSERT_EQ(timeEndPeriod(5), static_cast<MMRESULT>(TIMERR_NOERROR));
  EXPECT_EQ(timerSlack(), 1);
  ASSERT_EQ(timeEndPeriod(1), static_cast<MMRESULT>(TIMERR_NOERROR));
  EXPECT_EQ(timerSlack(), static_cast<int>(ordinarySlack));
}
#endif

} // namespace
