// TimerResolution asks for fine timer ticks for its lifetime only.
#include "link/timer_resolution.h"

#include <gtest/gtest.h>

#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace {

TEST(TimerResolution, IsGrantedMillisecondTicks) {
  scanfill::TimerResolution fine(1);
  EXPECT_TRUE(fine.granted());
}

TEST(TimerResolution, IsRefusedTicksOfZeroMilliseconds) {
  scanfill::TimerResolution none(0);
  EXPECT_FALSE(none.granted());
}

#ifdef __linux__
// Off Windows the request tightens the thread's timer slack.
TEST(TimerResolution, HoldsTheFinerTimersForItsLifetime) {
  int saved = prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0);
  ASSERT_EQ(prctl(PR_SET_TIMERSLACK, 50000UL, 0, 0, 0), 0);
  {
    scanfill::TimerResolution fine(1);
    EXPECT_EQ(prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0), 1);
  }
  EXPECT_EQ(prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0), 50000);
  prctl(PR_SET_TIMERSLACK, static_cast<unsigned long>(saved), 0, 0, 0);
}
#endif

} // namespace
