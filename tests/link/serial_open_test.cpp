// openPort against pseudo-terminals: the line settings that reach the
// device, and every way the opening fails with its message, exit code and
// Enter wait.
#include "app/enter_wait.h"
#include "child_process.h"
#include "link/serial_port.h"
#include "pty_device.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

dvl::Value text(const std::string &s) {
  return dvl::Value(s.data(), static_cast<uint32_t>(s.size()), dvl::Text);
}

// The rate when no -b is given: the number 9600.
dvl::Value defaultRate() {
  return dvl::Value(9600);
}

struct SettingsRow {
  const char *label;
  dvl::Value (*rate)();
  speed_t speed;
  bool twoStopBits;
};

void PrintTo(const SettingsRow &row, std::ostream *out) {
  *out << row.label;
}

const SettingsRow settingsRows[] = {
    {"Text4800TwoStopBits", [] { return text("4800"); }, B4800, true},
    {"Default9600OneStopBit", defaultRate, B9600, false},
    {"Text19200OneStopBit", [] { return text("19200"); }, B19200, false},
    // Not wholly a number: one stop bit, at the rate of its leading number.
    {"Text300xOneStopBit", [] { return text("300x"); }, B300, false},
};

class OpenedPort : public testing::TestWithParam<SettingsRow> {};

TEST_P(OpenedPort, RunsTheLinkSettings) {
  PtyDevice pty;
  ASSERT_TRUE(pty.ok());
  PortMapping mapping("COM3", pty.slavePath());
  dvl::Value name("COM3");
  dvl::Value rate = GetParam().rate();
  HANDLE port = scanfill::openPort(name, rate);

  termios settings{};
  ASSERT_TRUE(pty.settings(settings));
  EXPECT_EQ(cfgetospeed(&settings), GetParam().speed);
  EXPECT_EQ(settings.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_EQ(settings.c_cflag & PARENB, 0u);
  EXPECT_EQ((settings.c_cflag & CSTOPB) != 0, GetParam().twoStopBits);
  EXPECT_EQ(settings.c_cflag & CRTSCTS, 0u);
  EXPECT_EQ(settings.c_iflag & (IXON | IXOFF), 0u);
  EXPECT_EQ(settings.c_oflag & OPOST, 0u);
  EXPECT_TRUE(CloseHandle(port));
}

INSTANTIATE_TEST_SUITE_P(Rates, OpenedPort, testing::ValuesIn(settingsRows),
                         [](const testing::TestParamInfo<SettingsRow> &info) {
                           return std::string(info.param.label);
                         });

// Another process holding a port open, as a terminal program would.
class PortHolder {
public:
  explicit PortHolder(const char *name) {
    int ready[2];
    if (pipe(ready) != 0 || pipe(release_) != 0)
      return;
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      close(release_[1]);
      HANDLE port = CreateFileA(name, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
      char held = port != INVALID_HANDLE_VALUE ? 'y' : 'n';
      if (write(ready[1], &held, 1) != 1)
        _exit(2);
      char ignored;
      while (read(release_[0], &ignored, 1) > 0) {
      }
      _exit(0);
    }
    close(ready[1]);
    close(release_[0]);
    pollfd entry{ready[0], POLLIN, 0};
    char held = 'n';
    if (poll(&entry, 1, 5000) == 1 && read(ready[0], &held, 1) == 1)
      holding_ = held == 'y';
    close(ready[0]);
  }

  ~PortHolder() {
    close(release_[1]);
    if (pid_ > 0)
      waitpid(pid_, nullptr, 0);
  }

  bool holding() const { return holding_; }

private:
  int release_[2] = {-1, -1};
  pid_t pid_ = -1;
  bool holding_ = false;
};

enum class Device {
  None,      // no mapping: only the name decides
  Pty,       // a pseudo-terminal
  Missing,   // a path where nothing is
  Directory, // something that is not a terminal
};

struct FailureRow {
  const char *label;
  std::string deviceName;
  const char *mappedAs; // the COM name the device is mapped to
  Device device;
  const char *rate; // nullptr: the default number 9600
  bool held;
  bool flagged;
  // The whole output; when numbered, the output's start, followed by a
  // decimal error number and the line end.
  std::string output;
  bool numbered = false;
};

void PrintTo(const FailureRow &row, std::ostream *out) {
  *out << row.label;
}

const std::string enterPrompt = "\"Enter\" to continue.";

const FailureRow failureRows[] = {
    {"InUse", "COM12", "COM12", Device::Pty, nullptr, true, false, "COM12 is in use.\n"},
    {"MissingDevice", "COM9", "COM9", Device::Missing, nullptr, false, false,
     "COM9 does not exist.\n"},
    {"NameNotANumber", "COMx", "COMx", Device::Pty, nullptr, false, false,
     "COMx does not exist.\n"},
    {"NumberWithLeadingZero", "COM01", "COM01", Device::Pty, nullptr, false, false,
     "COM01 does not exist.\n"},
    {"EmptyPortNumber", "COM", nullptr, Device::None, nullptr, false, false,
     "COM does not exist.\n"},
    // The system would stop reading the name at the NUL and open COM13.
    {"NameWithNulByte", std::string("COM13\0x", 7), "COM13", Device::Pty, nullptr, false, false,
     std::string("COM13\0x", 7) + " does not exist.\n"},
    {"NotATerminal", "COM7", "COM7", Device::Directory, nullptr, false, false,
     "Cannot open COM7. Error: ", true},
    {"EmptyRate", "COM11", "COM11", Device::Pty, "", false, false,
     "Cannot set state for COM11. Error: 87\n"},
    {"RateBeyondDword", "COM14", "COM14", Device::Pty, "4294967296", false, false,
     "Cannot set state for COM14. Error: 87\n"},
    {"FlaggedMissingDevice", "COM9", "COM9", Device::Missing, nullptr, false, true,
     "COM9 does not exist.\n" + enterPrompt},
    {"FlaggedInUse", "COM12", "COM12", Device::Pty, nullptr, true, true,
     "COM12 is in use.\n" + enterPrompt},
    {"FlaggedEmptyRate", "COM11", "COM11", Device::Pty, "", false, true,
     "Cannot set state for COM11. Error: 87\n" + enterPrompt},
};

bool isErrorNumberLine(const std::string &s) {
  if (s.size() < 2 || s.back() != '\n')
    return false;
  for (std::size_t i = 0; i + 1 < s.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(s[i])))
      return false;
  return true;
}

class OpenFailure : public testing::TestWithParam<FailureRow> {
protected:
  void SetUp() override {
    const FailureRow &row = GetParam();
    std::string path;
    switch (row.device) {
    case Device::None:
      return;
    case Device::Pty:
      ASSERT_TRUE(pty_.ok());
      path = pty_.slavePath();
      break;
    case Device::Missing:
      path = testing::TempDir() + "no-such-serial-device";
      break;
    case Device::Directory:
      path = testing::TempDir();
      break;
    }
    mapping_ = std::make_unique<PortMapping>(row.mappedAs, path);
  }

  PtyDevice pty_;
  std::unique_ptr<PortMapping> mapping_;
};

TEST_P(OpenFailure, ReportsAndExitsWithCode1) {
  const FailureRow &row = GetParam();
  std::unique_ptr<PortHolder> holder;
  if (row.held) {
    holder = std::make_unique<PortHolder>(row.mappedAs);
    ASSERT_TRUE(holder->holding());
  }

  // Standard input holds one line and stays open: a wait shows its prompt
  // in the output, and one that read past its line would time out.
  ChildInput input{"\n", true};
  ChildResult result = runInChild(
      [&row] {
        scanfill::waitForEnterFlag() = row.flagged;
        dvl::Value name = text(row.deviceName);
        dvl::Value rate = row.rate ? text(row.rate) : defaultRate();
        scanfill::openPort(name, rate);
        std::cout << "openPort returned";
      },
      input);

  EXPECT_FALSE(result.timedOut);
  EXPECT_EQ(result.exitCode, 1);
  if (row.numbered) {
    ASSERT_EQ(result.output.compare(0, row.output.size(), row.output), 0) << result.output;
    EXPECT_TRUE(isErrorNumberLine(result.output.substr(row.output.size()))) << result.output;
  } else {
    EXPECT_EQ(result.output, row.output);
  }
}

INSTANTIATE_TEST_SUITE_P(Causes, OpenFailure, testing::ValuesIn(failureRows),
                         [](const testing::TestParamInfo<FailureRow> &info) {
                           return std::string(info.param.label);
                         });

} // namespace
