// Writing to a port: every byte reaches the line untouched, interrupted
// writes are finished, and a dead line is reported.
#include "pty_pair.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <sys/time.h>
#include <thread>

namespace {

// Bytes that a terminal left cooked would translate, drop or act on.
const std::vector<std::uint8_t> awkwardBytes = {0x81, 0x04, 0x0A, 0x0D, 0x00, 0xFF, 0x03, 0x11,
                                                0x13, 0x1A, 0x04, 0x7F, 0x0A, 0x0A, 0x09, 0x1C};

struct RawCase {
  const char *label;
  bool configure; // false: write straight after opening
  DWORD rate;
};

void PrintTo(const RawCase &row, std::ostream *out) {
  *out << row.label;
}

class RawBytes : public testing::TestWithParam<RawCase> {};

TEST_P(RawBytes, ArriveExactlyAsWritten) {
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  pty.mapAs("COM31");
  HANDLE port = openPort("COM31");
  ASSERT_NE(port, INVALID_HANDLE_VALUE);
  if (GetParam().configure) {
    ASSERT_TRUE(configureAsLink(port, GetParam().rate));
  }

  DWORD written = 0;
  ASSERT_TRUE(WriteFile(port, awkwardBytes.data(), static_cast<DWORD>(awkwardBytes.size()),
                        &written, nullptr));
  EXPECT_EQ(written, awkwardBytes.size());
  EXPECT_EQ(pty.read(awkwardBytes.size()), awkwardBytes);
  // A translation that adds bytes (LF to CR LF) leaves some behind.
  EXPECT_TRUE(pty.read(1, std::chrono::milliseconds(100)).empty());
  EXPECT_TRUE(CloseHandle(port));
}

const RawCase rawCases[] = {
    {"StraightAfterOpen", false, 0},
    {"AfterLinkSettings9600", true, 9600},
    {"AfterLinkSettings4800", true, 4800},
};

INSTANTIATE_TEST_SUITE_P(Ports, RawBytes, testing::ValuesIn(rawCases),
                         [](const testing::TestParamInfo<RawCase> &info) {
                           return std::string(info.param.label);
                         });

volatile std::sig_atomic_t alarms = 0;
void countAlarm(int) {
  alarms = alarms + 1;
}

// Fires SIGALRM every `interval` microseconds while it lives; the handler
// does not ask for restarted system calls, so blocking calls see EINTR.
class AlarmStorm {
public:
  explicit AlarmStorm(long interval) {
    alarms = 0;
    struct sigaction action {};
    action.sa_handler = countAlarm;
    sigemptyset(&action.sa_mask);
    sigaction(SIGALRM, &action, &previous_);
    itimerval timer{{0, interval}, {0, interval}};
    setitimer(ITIMER_REAL, &timer, nullptr);
  }
  ~AlarmStorm() {
    itimerval off{};
    setitimer(ITIMER_REAL, &off, nullptr);
    sigaction(SIGALRM, &previous_, nullptr);
  }

private:
  struct sigaction previous_ {};
};

// A write far larger than the terminal's buffer, drained slowly while
// signals keep interrupting it, so that the write both stops part-way and
// fails outright with EINTR while the buffer is full: all of it arrives,
// in order.
TEST(SerialWrite, LargeInterruptedWriteDeliversEveryByte) {
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  pty.mapAs("COM32");
  HANDLE port = openPort("COM32");
  ASSERT_NE(port, INVALID_HANDLE_VALUE);
  ASSERT_TRUE(configureAsLink(port, 9600));

  std::vector<std::uint8_t> data(256 * 1024);
  for (std::size_t i = 0; i < data.size(); ++i)
    data[i] = static_cast<std::uint8_t>(i * 7 + (i >> 8));

  // The reader keeps SIGALRM blocked so that only the writer is interrupted.
  sigset_t alarm;
  sigemptyset(&alarm);
  sigaddset(&alarm, SIGALRM);
  pthread_sigmask(SIG_BLOCK, &alarm, nullptr);
  std::vector<std::uint8_t> received;
  std::thread reader([&] {
    received = pty.read(data.size(), std::chrono::seconds(20), std::chrono::microseconds(1000));
  });
  pthread_sigmask(SIG_UNBLOCK, &alarm, nullptr);

  BOOL ok;
  DWORD written = 0;
  {
    AlarmStorm storm(500);
    ok = WriteFile(port, data.data(), static_cast<DWORD>(data.size()), &written, nullptr);
  }
  EXPECT_TRUE(ok) << "error " << GetLastError();
  EXPECT_EQ(written, data.size());
  reader.join();
  EXPECT_GT(alarms, 0) << "the write was never interrupted";
  EXPECT_EQ(received.size(), data.size());
  EXPECT_TRUE(received == data);
  EXPECT_TRUE(pty.read(1, std::chrono::milliseconds(100)).empty());
  EXPECT_TRUE(CloseHandle(port));
}

TEST(SerialWrite, FailsWithAnErrorOnceTheLineIsGone) {
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  pty.mapAs("COM33");
  HANDLE port = openPort("COM33");
  ASSERT_NE(port, INVALID_HANDLE_VALUE);
  ASSERT_TRUE(configureAsLink(port, 9600));
  pty.closeMaster();

  const std::uint8_t frame[] = {0x81, 0x04, 0x02, 0x01, 0x00, 0xF9};
  DWORD written = 12345;
  SetLastError(0);
  EXPECT_FALSE(WriteFile(port, frame, sizeof frame, &written, nullptr));
  EXPECT_NE(GetLastError(), 0u);
  EXPECT_EQ(written, 0u);

  // What the link then asks for: no error flags are known here.
  DWORD flags = 99;
  COMSTAT status;
  std::memset(&status, 0xFF, sizeof status);
  EXPECT_TRUE(ClearCommError(port, &flags, &status));
  EXPECT_EQ(flags, 0u);
  EXPECT_EQ(status.fCtsHold, 0u);
  EXPECT_EQ(status.cbInQue, 0u);
  EXPECT_EQ(status.cbOutQue, 0u);
  EXPECT_TRUE(CloseHandle(port));
}

TEST(SerialWrite, ZeroBytesSucceeds) {
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  pty.mapAs("COM34");
  HANDLE port = openPort("COM34");
  ASSERT_NE(port, INVALID_HANDLE_VALUE);
  DWORD written = 7;
  EXPECT_TRUE(WriteFile(port, "", 0, &written, nullptr));
  EXPECT_EQ(written, 0u);
  EXPECT_TRUE(CloseHandle(port));
}

} // namespace
