// Opening a port by name: which names exist, and how a held or forbidden
// port is reported.
#include "pty_pair.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

struct OpenFailureCase {
  const char *label;
  const char *name;       // passed to CreateFileA
  const char *mappedPath; // SCANFILL_<name>: nullptr unset, "" the pty slave
  DWORD error;
};

void PrintTo(const OpenFailureCase &row, std::ostream *out) {
  *out << row.label;
}

class OpenFailure : public testing::TestWithParam<OpenFailureCase> {};

TEST_P(OpenFailure, ReportsTheWindowsError) {
  const OpenFailureCase &row = GetParam();
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  // A malformed name must fail even when its variable points at a real
  // terminal: the rule is on the name, not on what happens to exist.
  std::string variable = std::string("SCANFILL_") + row.name;
  if (row.mappedPath == nullptr)
    unsetenv(variable.c_str());
  else if (*row.mappedPath == '\0')
    pty.mapAs(row.name);
  else
    setenv(variable.c_str(), row.mappedPath, 1);

  SetLastError(0);
  HANDLE port = openPort(row.name);
  DWORD error = GetLastError();
  if (port != INVALID_HANDLE_VALUE)
    CloseHandle(port);
  unsetenv(variable.c_str());
  EXPECT_EQ(port, INVALID_HANDLE_VALUE);
  EXPECT_EQ(error, row.error);
}

const OpenFailureCase openFailures[] = {
    {"ZeroPort", "COM0", "", ERROR_FILE_NOT_FOUND},
    {"LeadingZero", "COM01", "", ERROR_FILE_NOT_FOUND},
    {"LetterForNumber", "COMx", "", ERROR_FILE_NOT_FOUND},
    {"DigitsThenLetter", "COM1x", "", ERROR_FILE_NOT_FOUND},
    {"NoNumber", "COM", "", ERROR_FILE_NOT_FOUND},
    {"Empty", "", "", ERROR_FILE_NOT_FOUND},
    {"TrailingBlank", "COM1 ", "", ERROR_FILE_NOT_FOUND},
    {"SignedNumber", "COM+1", "", ERROR_FILE_NOT_FOUND},
    {"LowerCase", "com1", "", ERROR_FILE_NOT_FOUND},
    {"TooManyDigits", "COM1234567890", "", ERROR_FILE_NOT_FOUND},
    {"PlainPath", "/etc/passwd", nullptr, ERROR_FILE_NOT_FOUND},
    {"WindowsDevicePath", "\\\\.\\COM1", nullptr, ERROR_FILE_NOT_FOUND},
    {"MappedToMissingPath", "COM7", "/nonexistent/scanfill/tty", ERROR_FILE_NOT_FOUND},
    {"UnmappedWithoutDevice", "COM4000", nullptr, ERROR_FILE_NOT_FOUND},
    {"MappedToNonTerminal", "COM8", "/dev/null", ERROR_INVALID_FUNCTION},
};

INSTANTIATE_TEST_SUITE_P(Names, OpenFailure, testing::ValuesIn(openFailures),
                         [](const testing::TestParamInfo<OpenFailureCase> &info) {
                           return std::string(info.param.label);
                         });

TEST(SerialOpen, MappedNameOpensTheTerminal) {
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  pty.mapAs("COM12");
  HANDLE port = openPort("COM12");
  ASSERT_NE(port, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(CloseHandle(port));
}

TEST(SerialOpen, SecondOpenInTheSameProcessIsInUse) {
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  pty.mapAs("COM2");
  HANDLE first = openPort("COM2");
  ASSERT_NE(first, INVALID_HANDLE_VALUE);

  HANDLE second = openPort("COM2");
  DWORD error = GetLastError();
  EXPECT_EQ(second, INVALID_HANDLE_VALUE);
  EXPECT_EQ(error, static_cast<DWORD>(ERROR_ACCESS_DENIED));

  // Once released, the port can be had again.
  ASSERT_TRUE(CloseHandle(first));
  HANDLE again = openPort("COM2");
  EXPECT_NE(again, INVALID_HANDLE_VALUE);
  if (again != INVALID_HANDLE_VALUE)
    CloseHandle(again);
}

// A port that another process holds, through this same layer.
TEST(SerialOpen, PortHeldByAnotherProcessIsInUse) {
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  pty.mapAs("COM3");
  int ready[2];
  int release[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(release), 0);

  pid_t holder = fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    close(ready[0]);
    close(release[1]);
    HANDLE port = openPort("COM3");
    char opened = port != INVALID_HANDLE_VALUE ? 'y' : 'n';
    if (write(ready[1], &opened, 1) != 1)
      _exit(2);
    char ignored;
    while (::read(release[0], &ignored, 1) > 0) {
    }
    _exit(port != INVALID_HANDLE_VALUE && CloseHandle(port) ? 0 : 1);
  }
  close(ready[1]);
  close(release[0]);
  char opened = 'n';
  ASSERT_EQ(::read(ready[0], &opened, 1), 1);
  ASSERT_EQ(opened, 'y');

  HANDLE port = openPort("COM3");
  DWORD error = GetLastError();
  close(release[1]);
  int status = 0;
  waitpid(holder, &status, 0);
  close(ready[0]);

  EXPECT_EQ(port, INVALID_HANDLE_VALUE);
  EXPECT_EQ(error, static_cast<DWORD>(ERROR_ACCESS_DENIED));
  if (port != INVALID_HANDLE_VALUE)
    CloseHandle(port);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Other programs that open the terminal while the port is held are refused
// by the terminal itself, and admitted again once it is closed. Root
// bypasses that refusal, so the other program runs as "nobody" when it can.
TEST(SerialOpen, HeldTerminalRefusesOtherProgramsUntilClosed) {
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  pty.mapAs("COM4");
  ASSERT_EQ(chmod(pty.slavePath().c_str(), 0666), 0);
  const std::string path = pty.slavePath();
  bool root = geteuid() == 0;
  // Exit codes: 0 opened, 1 refused as busy, 2 other failure, 3 no nobody.
  auto otherProgram = [&path, root]() {
    if (root && !becomeNobody())
      return 3;
    int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK);
    if (fd >= 0) {
      close(fd);
      return 0;
    }
    return errno == EBUSY ? 1 : 2;
  };

  HANDLE port = openPort("COM4");
  ASSERT_NE(port, INVALID_HANDLE_VALUE);
  int whileHeld = runInChild(otherProgram);
  ASSERT_TRUE(CloseHandle(port));
  int afterClose = runInChild(otherProgram);
  if (whileHeld == 3)
    GTEST_SKIP() << "cannot switch to user nobody";
  EXPECT_EQ(whileHeld, 1);
  EXPECT_EQ(afterClose, 0);
}

// Lacking permission must not read as "in use" (error 5) nor as "does not
// exist" (error 2).
TEST(SerialOpen, PermissionDeniedIsNeitherInUseNorMissing) {
  char path[] = "/tmp/scanfill-no-access-XXXXXX";
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  ASSERT_EQ(chmod(path, 0), 0);
  setenv("SCANFILL_COM9", path, 1);

  auto tryOpen = []() -> int {
    if (geteuid() == 0 && !becomeNobody())
      return 255;
    HANDLE port = openPort("COM9");
    if (port != INVALID_HANDLE_VALUE)
      return 254;
    return GetLastError() == ERROR_PRIVILEGE_NOT_HELD ? 0 : 1;
  };
  int result = runInChild(tryOpen);
  unsetenv("SCANFILL_COM9");
  unlink(path);
  if (result == 255)
    GTEST_SKIP() << "cannot switch to user nobody";
  EXPECT_EQ(result, 0) << "254: opened anyway; 1: another error number";
}

TEST(SerialOpen, OnlyOpenExistingIsAccepted) {
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  pty.mapAs("COM5");
  const DWORD createAlways = 2;
  HANDLE port = CreateFileA("COM5", GENERIC_WRITE, 0, nullptr, createAlways, 0, nullptr);
  DWORD error = GetLastError();
  EXPECT_EQ(port, INVALID_HANDLE_VALUE);
  EXPECT_EQ(error, static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  if (port != INVALID_HANDLE_VALUE)
    CloseHandle(port);
}

} // namespace
