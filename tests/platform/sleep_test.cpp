// Sleep lasts its whole time even while signals keep arriving.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <sys/time.h>

namespace {

volatile std::sig_atomic_t alarms = 0;
void countAlarm(int) {
  alarms = alarms + 1;
}

TEST(Sleep, LastsTheWholeTimeThroughSignals) {
  struct sigaction action {};
  struct sigaction previous {};
  action.sa_handler = countAlarm; // no SA_RESTART: the sleep is cut short each time
  sigemptyset(&action.sa_mask);
  ASSERT_EQ(sigaction(SIGALRM, &action, &previous), 0);
  itimerval every5ms{{0, 5000}, {0, 5000}};
  ASSERT_EQ(setitimer(ITIMER_REAL, &every5ms, nullptr), 0);

  auto start = std::chrono::steady_clock::now();
  Sleep(50);
  auto elapsed = std::chrono::steady_clock::now() - start;

  itimerval off{};
  setitimer(ITIMER_REAL, &off, nullptr);
  sigaction(SIGALRM, &previous, nullptr);
  EXPECT_GT(alarms, 0) << "no signal arrived during the sleep";
  EXPECT_GE(elapsed, std::chrono::milliseconds(50));
  EXPECT_LT(elapsed, std::chrono::seconds(5));
}

} // namespace
