// The DCB and COMSTAT here must have the Windows layout: link code may treat
// the DCB's flag word as one 32-bit mask, as Windows programs do.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <functional>

namespace {

DWORD flagWord(const DCB &dcb) {
  DWORD word;
  std::memcpy(&word, reinterpret_cast<const char *>(&dcb) + 8, sizeof word);
  return word;
}

void setFlagWord(DCB &dcb, DWORD word) {
  std::memcpy(reinterpret_cast<char *>(&dcb) + 8, &word, sizeof word);
}

TEST(DcbLayout, FieldsSitWhereWindowsHasThem) {
  EXPECT_EQ(sizeof(DCB), 28u);
  EXPECT_EQ(offsetof(DCB, DCBlength), 0u);
  EXPECT_EQ(offsetof(DCB, BaudRate), 4u);
  EXPECT_EQ(offsetof(DCB, wReserved), 12u);
  EXPECT_EQ(offsetof(DCB, XonLim), 14u);
  EXPECT_EQ(offsetof(DCB, XoffLim), 16u);
  EXPECT_EQ(offsetof(DCB, ByteSize), 18u);
  EXPECT_EQ(offsetof(DCB, Parity), 19u);
  EXPECT_EQ(offsetof(DCB, StopBits), 20u);
  EXPECT_EQ(offsetof(DCB, XonChar), 21u);
  EXPECT_EQ(offsetof(DCB, XoffChar), 22u);
  EXPECT_EQ(offsetof(DCB, ErrorChar), 23u);
  EXPECT_EQ(offsetof(DCB, EofChar), 24u);
  EXPECT_EQ(offsetof(DCB, EvtChar), 25u);
  EXPECT_EQ(offsetof(DCB, wReserved1), 26u);
  EXPECT_EQ(sizeof(COMSTAT), 12u);
  EXPECT_EQ(offsetof(COMSTAT, cbInQue), 4u);
  EXPECT_EQ(offsetof(COMSTAT, cbOutQue), 8u);
}

struct FlagBitCase {
  const char *label;
  std::function<void(DCB &)> set;
  DWORD bits;
};

void PrintTo(const FlagBitCase &row, std::ostream *out) {
  *out << row.label;
}

class DcbFlagBits : public testing::TestWithParam<FlagBitCase> {};

TEST_P(DcbFlagBits, OccupyTheWindowsBits) {
  DCB dcb{};
  GetParam().set(dcb);
  EXPECT_EQ(flagWord(dcb), GetParam().bits);
}

const FlagBitCase flagBits[] = {
    {"Binary", [](DCB &d) { d.fBinary = 1; }, 0x1},
    {"Parity", [](DCB &d) { d.fParity = 1; }, 0x2},
    {"OutxCtsFlow", [](DCB &d) { d.fOutxCtsFlow = 1; }, 0x4},
    {"OutxDsrFlow", [](DCB &d) { d.fOutxDsrFlow = 1; }, 0x8},
    {"DtrControl", [](DCB &d) { d.fDtrControl = 3; }, 0x30},
    {"DsrSensitivity", [](DCB &d) { d.fDsrSensitivity = 1; }, 0x40},
    {"TXContinueOnXoff", [](DCB &d) { d.fTXContinueOnXoff = 1; }, 0x80},
    {"OutX", [](DCB &d) { d.fOutX = 1; }, 0x100},
    {"InX", [](DCB &d) { d.fInX = 1; }, 0x200},
    {"ErrorChar", [](DCB &d) { d.fErrorChar = 1; }, 0x400},
    {"Null", [](DCB &d) { d.fNull = 1; }, 0x800},
    {"RtsControl", [](DCB &d) { d.fRtsControl = 3; }, 0x3000},
    {"AbortOnError", [](DCB &d) { d.fAbortOnError = 1; }, 0x4000},
    {"Dummy2", [](DCB &d) { d.fDummy2 = 0x1FFFF; }, 0xFFFF8000},
};

INSTANTIATE_TEST_SUITE_P(Flags, DcbFlagBits, testing::ValuesIn(flagBits),
                         [](const testing::TestParamInfo<FlagBitCase> &info) {
                           return std::string(info.param.label);
                         });

// The link's settings written as a mask over the flag word mean the named
// fields it intends: no CTS/DSR/XON flow, DTR on, RTS off, the rest kept.
TEST(DcbLayout, LinkMaskMeansTheNamedSettings) {
  DCB dcb{};
  setFlagWord(dcb, 0xFFFFFFFF);
  setFlagWord(dcb, (flagWord(dcb) & 0xFFFF8C93u) | 0x10u);
  EXPECT_EQ(dcb.fOutxCtsFlow, 0u);
  EXPECT_EQ(dcb.fOutxDsrFlow, 0u);
  EXPECT_EQ(dcb.fDtrControl, static_cast<DWORD>(DTR_CONTROL_ENABLE));
  EXPECT_EQ(dcb.fDsrSensitivity, 0u);
  EXPECT_EQ(dcb.fOutX, 0u);
  EXPECT_EQ(dcb.fInX, 0u);
  EXPECT_EQ(dcb.fRtsControl, static_cast<DWORD>(RTS_CONTROL_DISABLE));
  EXPECT_EQ(dcb.fAbortOnError, 0u);
  EXPECT_EQ(dcb.fBinary, 1u);
  EXPECT_EQ(dcb.fParity, 1u);
  EXPECT_EQ(dcb.fTXContinueOnXoff, 1u);
  EXPECT_EQ(dcb.fErrorChar, 1u);
  EXPECT_EQ(dcb.fNull, 1u);
  EXPECT_EQ(dcb.fDummy2, 0x1FFFFu);
}

} // namespace
