// Line settings: what SetCommState leaves in the terminal, what GetCommState
// reads back, and which settings are refused.
#include "pty_pair.h"

#include <gtest/gtest.h>

#include <functional>
#include <termios.h>

namespace {

// The slave's settings; on a pseudo-terminal the master reaches them.
termios slaveSettings(const PtyPair &pty) {
  termios settings{};
  EXPECT_EQ(tcgetattr(pty.master(), &settings), 0);
  return settings;
}

struct LinkRateCase {
  const char *label;
  DWORD rate;
  speed_t speed;
  bool twoStopBits;
};

void PrintTo(const LinkRateCase &row, std::ostream *out) {
  *out << row.label;
}

class LinkSettings : public testing::TestWithParam<LinkRateCase> {};

TEST_P(LinkSettings, ReachTheTerminalAndReadBack) {
  const LinkRateCase &row = GetParam();
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  pty.mapAs("COM21");
  HANDLE port = openPort("COM21");
  ASSERT_NE(port, INVALID_HANDLE_VALUE);
  ASSERT_TRUE(configureAsLink(port, row.rate)) << "error " << GetLastError();

  termios settings = slaveSettings(pty);
  EXPECT_EQ(cfgetospeed(&settings), row.speed);
  EXPECT_EQ(settings.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_EQ(settings.c_cflag & PARENB, 0u);
  EXPECT_EQ((settings.c_cflag & CSTOPB) != 0, row.twoStopBits);
  EXPECT_EQ(settings.c_cflag & CRTSCTS, 0u);
  EXPECT_EQ(settings.c_oflag & OPOST, 0u);
  EXPECT_EQ(settings.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
  EXPECT_EQ(settings.c_iflag & (ICRNL | INLCR | IGNCR | ISTRIP | IXON | IXOFF), 0u);

  DCB dcb{};
  ASSERT_TRUE(GetCommState(port, &dcb));
  EXPECT_EQ(dcb.DCBlength, sizeof(DCB));
  EXPECT_EQ(dcb.fBinary, 1u);
  EXPECT_EQ(dcb.BaudRate, row.rate);
  EXPECT_EQ(dcb.ByteSize, 8);
  EXPECT_EQ(dcb.Parity, NOPARITY);
  EXPECT_EQ(dcb.StopBits, row.twoStopBits ? TWOSTOPBITS : ONESTOPBIT);
  EXPECT_EQ(dcb.fOutxCtsFlow, 0u);
  EXPECT_EQ(dcb.fOutX, 0u);
  EXPECT_EQ(dcb.fInX, 0u);
  EXPECT_TRUE(CloseHandle(port));
}

const LinkRateCase linkRates[] = {
    {"Rate4800TwoStopBits", 4800, B4800, true},       {"Rate9600OneStopBit", 9600, B9600, false},
    {"Rate19200OneStopBit", 19200, B19200, false},    {"Rate300TwoStopBits", 300, B300, true},
    {"Rate115200OneStopBit", 115200, B115200, false},
};

INSTANTIATE_TEST_SUITE_P(Rates, LinkSettings, testing::ValuesIn(linkRates),
                         [](const testing::TestParamInfo<LinkRateCase> &info) {
                           return std::string(info.param.label);
                         });

struct RefusedCase {
  const char *label;
  std::function<void(DCB &)> change;
};

void PrintTo(const RefusedCase &row, std::ostream *out) {
  *out << row.label;
}

class RefusedSettings : public testing::TestWithParam<RefusedCase> {};

// A refused DCB fails with ERROR_INVALID_PARAMETER and leaves the port as
// it was.
TEST_P(RefusedSettings, FailWithInvalidParameterAndChangeNothing) {
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  pty.mapAs("COM22");
  HANDLE port = openPort("COM22");
  ASSERT_NE(port, INVALID_HANDLE_VALUE);
  ASSERT_TRUE(configureAsLink(port, 4800));
  termios before = slaveSettings(pty);

  DCB dcb{};
  ASSERT_TRUE(GetCommState(port, &dcb));
  // Along with the refused field, changes that would show if they stayed.
  dcb.StopBits = ONESTOPBIT;
  dcb.fOutX = TRUE;
  dcb.XonChar = 0x11;
  dcb.XoffChar = 0x13;
  GetParam().change(dcb);
  SetLastError(0);
  EXPECT_FALSE(SetCommState(port, &dcb));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));

  termios after = slaveSettings(pty);
  EXPECT_EQ(cfgetospeed(&after), cfgetospeed(&before));
  EXPECT_EQ(after.c_cflag, before.c_cflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_TRUE(CloseHandle(port));
}

const RefusedCase refusedSettings[] = {
    {"RateZero", [](DCB &d) { d.BaudRate = 0; }},
    {"ByteSizeNine", [](DCB &d) { d.ByteSize = 9; }},
    {"ByteSizeFour", [](DCB &d) { d.ByteSize = 4; }},
    {"UnknownParity", [](DCB &d) { d.Parity = 5; }},
    {"UnknownStopBits", [](DCB &d) { d.StopBits = 3; }},
    {"TwoStopBitsWithFiveDataBits",
     [](DCB &d) {
       d.ByteSize = 5;
       d.StopBits = TWOSTOPBITS;
     }},
    {"OneAndAHalfStopBitsWithEightDataBits", [](DCB &d) { d.StopBits = ONE5STOPBITS; }},
    {"RtsToggle", [](DCB &d) { d.fRtsControl = RTS_CONTROL_TOGGLE; }},
    {"XonEqualsXoff",
     [](DCB &d) {
       d.fOutX = TRUE;
       d.XonChar = d.XoffChar = 0x11;
     }},
#ifdef __linux__
    // Linux has no flow control on DSR or DTR.
    {"DsrFlow", [](DCB &d) { d.fOutxDsrFlow = TRUE; }},
    {"DtrHandshake", [](DCB &d) { d.fDtrControl = DTR_CONTROL_HANDSHAKE; }},
    // A Linux pseudo-terminal keeps eight bits without parity whatever it is
    // asked: the driver's refusal must not pass for success.
    {"SevenDataBitsRefusedByTheDriver", [](DCB &d) { d.ByteSize = 7; }},
    {"ParityRefusedByTheDriver", [](DCB &d) { d.Parity = EVENPARITY; }},
#endif
};

INSTANTIATE_TEST_SUITE_P(Settings, RefusedSettings, testing::ValuesIn(refusedSettings),
                         [](const testing::TestParamInfo<RefusedCase> &info) {
                           return std::string(info.param.label);
                         });

TEST(CommState, FramingOtherThanTheLinksReadsBack) {
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  pty.mapAs("COM23");
  HANDLE port = openPort("COM23");
  ASSERT_NE(port, INVALID_HANDLE_VALUE);
  DCB dcb{};
  ASSERT_TRUE(GetCommState(port, &dcb));
  dcb.BaudRate = 2400;
  dcb.StopBits = ONESTOPBIT;
  dcb.fOutxCtsFlow = TRUE;
  dcb.fOutX = TRUE;
  dcb.XonChar = 0x11;
  dcb.XoffChar = 0x13;
  ASSERT_TRUE(SetCommState(port, &dcb)) << "error " << GetLastError();

  termios settings = slaveSettings(pty);
  EXPECT_EQ(cfgetospeed(&settings), static_cast<speed_t>(B2400));
  EXPECT_EQ(settings.c_cflag & CSTOPB, 0u);
  EXPECT_NE(settings.c_cflag & CRTSCTS, 0u);
  EXPECT_NE(settings.c_iflag & IXON, 0u);
  EXPECT_EQ(settings.c_oflag & OPOST, 0u);

  DCB back{};
  ASSERT_TRUE(GetCommState(port, &back));
  EXPECT_EQ(back.BaudRate, 2400u);
  EXPECT_EQ(back.StopBits, ONESTOPBIT);
  EXPECT_EQ(back.fOutxCtsFlow, 1u);
  EXPECT_EQ(back.fOutX, 1u);
  EXPECT_EQ(back.XonChar, 0x11);
  EXPECT_EQ(back.XoffChar, 0x13);
  EXPECT_TRUE(CloseHandle(port));
}

#ifdef __linux__
// Linux runs rates that have no speed code of their own.
TEST(CommState, CustomRateReadsBackAndGivesWayToAStandardOne) {
  PtyPair pty;
  ASSERT_TRUE(pty.ok());
  pty.mapAs("COM24");
  HANDLE port = openPort("COM24");
  ASSERT_NE(port, INVALID_HANDLE_VALUE);

  ASSERT_TRUE(configureAsLink(port, 31250)) << "error " << GetLastError();
  DCB dcb{};
  ASSERT_TRUE(GetCommState(port, &dcb));
  EXPECT_EQ(dcb.BaudRate, 31250u);
  EXPECT_EQ(dcb.StopBits, ONESTOPBIT);

  ASSERT_TRUE(configureAsLink(port, 9600));
  ASSERT_TRUE(GetCommState(port, &dcb));
  EXPECT_EQ(dcb.BaudRate, 9600u);
  termios settings = slaveSettings(pty);
  EXPECT_EQ(cfgetospeed(&settings), static_cast<speed_t>(B9600));
  EXPECT_TRUE(CloseHandle(port));
}
#endif

} // namespace
