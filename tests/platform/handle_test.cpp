// Every call refuses a handle that names no open port, instead of acting on
// whatever descriptor it might once have meant.
#include "pty_pair.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct HandleCall {
  const char *label;
  std::function<BOOL(HANDLE)> call;
};

BOOL writeOneByte(HANDLE h) {
  DWORD written = 0;
  return WriteFile(h, "x", 1, &written, nullptr);
}

BOOL readState(HANDLE h) {
  DCB dcb{};
  return GetCommState(h, &dcb);
}

BOOL writeState(HANDLE h) {
  DCB dcb{};
  dcb.DCBlength = sizeof dcb;
  dcb.BaudRate = 9600;
  dcb.ByteSize = 8;
  return SetCommState(h, &dcb);
}

BOOL clearErrors(HANDLE h) {
  DWORD flags = 0;
  COMSTAT status{};
  return ClearCommError(h, &flags, &status);
}

const HandleCall handleCalls[] = {
    {"WriteFile", writeOneByte},     {"GetCommState", readState},  {"SetCommState", writeState},
    {"ClearCommError", clearErrors}, {"CloseHandle", CloseHandle},
};

void PrintTo(const HandleCall &row, std::ostream *out) {
  *out << row.label;
}

class BadHandle : public testing::TestWithParam<HandleCall> {};

TEST_P(BadHandle, IsRefusedWithInvalidHandle) {
  int local = 0;
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  pty.mapAs("COM41");
  HANDLE closed = openPort("COM41");
  ASSERT_NE(closed, INVALID_HANDLE_VALUE);
  ASSERT_TRUE(CloseHandle(closed));

  for (HANDLE bad :
       {INVALID_HANDLE_VALUE, static_cast<HANDLE>(nullptr), closed, static_cast<HANDLE>(&local)}) {
    SetLastError(0);
    EXPECT_FALSE(GetParam().call(bad));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  }
}

INSTANTIATE_TEST_SUITE_P(Calls, BadHandle, testing::ValuesIn(handleCalls),
                         [](const testing::TestParamInfo<HandleCall> &info) {
                           return std::string(info.param.label);
                         });

TEST(Handles, EachOpenPortHasItsOwn) {
  PtyPair first;
  PtyPair second;
  ASSERT_TRUE(first.ok() && second.ok());
  first.mapAs("COM42");
  second.mapAs("COM43");
  HANDLE a = openPort("COM42");
  HANDLE b = openPort("COM43");
  ASSERT_NE(a, INVALID_HANDLE_VALUE);
  ASSERT_NE(b, INVALID_HANDLE_VALUE);
  EXPECT_NE(a, b);

  DWORD written = 0;
  ASSERT_TRUE(WriteFile(a, "A", 1, &written, nullptr));
  ASSERT_TRUE(WriteFile(b, "B", 1, &written, nullptr));
  EXPECT_EQ(first.read(2, std::chrono::milliseconds(200)), std::vector<std::uint8_t>{'A'});
  EXPECT_EQ(second.read(2, std::chrono::milliseconds(200)), std::vector<std::uint8_t>{'B'});
  EXPECT_TRUE(CloseHandle(a));
  EXPECT_TRUE(CloseHandle(b));
}

} // namespace
