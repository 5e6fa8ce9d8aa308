// The line settings written into the DCB: the baud rate and stop bits a
// rate value gives, and the flag word changed only in the flow-control and
// line-control bits.
#include "link/port_settings.h"

#include "dvl/containers/data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>

namespace {

// The bit fields after BaudRate share one DWORD, the one Windows documents.
constexpr std::size_t flagWordOffset = offsetof(DCB, BaudRate) + sizeof(DWORD);
static_assert(offsetof(DCB, wReserved) == flagWordOffset + sizeof(DWORD),
              "the DCB's flag bits fill exactly one DWORD");

DWORD flagWord(const DCB &dcb) {
  DWORD word;
  std::memcpy(&word, reinterpret_cast<const unsigned char *>(&dcb) + flagWordOffset, sizeof word);
  return word;
}

void setFlagWord(DCB &dcb, DWORD word) {
  std::memcpy(reinterpret_cast<unsigned char *>(&dcb) + flagWordOffset, &word, sizeof word);
}

// Every byte of the DCB outside the fields the link sets.
bool sameOutsideChangedFields(const DCB &a, const DCB &b) {
  DCB x = a;
  DCB y = b;
  for (DCB *d : {&x, &y}) {
    d->BaudRate = 0;
    setFlagWord(*d, 0);
    d->ByteSize = 0;
    d->Parity = 0;
    d->StopBits = 0;
  }
  return std::memcmp(&x, &y, sizeof x) == 0;
}

TEST(PortSettings, ChangeTheFlagWordAsTheMaskDoes) {
  const DWORD words[] = {0x00000000u, 0xFFFFFFFFu, 0x00007FFFu, 0xAAAAAAAAu,
                         0x55555555u, 0x12345678u, 0xFEDCBA98u, 0x00008C93u};
  for (DWORD word : words) {
    DCB before;
    std::memset(&before, 0xA5, sizeof before);
    setFlagWord(before, word);
    DCB after = before;
    dvl::DATA rate(9600);
    scanfill::applyPortSettings(after, rate);
    EXPECT_EQ(flagWord(after), (word & 0xFFFF8C93u) | 0x10u) << std::hex << "word " << word;
    EXPECT_TRUE(sameOutsideChangedFields(before, after)) << std::hex << "word " << word;
  }
}

struct RateRow {
  const char *label;
  dvl::DATA (*rate)();
  DWORD baudRate;
  BYTE stopBits;
};

void PrintTo(const RateRow &row, std::ostream *out) {
  *out << row.label;
}

dvl::DATA text(const char *s) {
  return dvl::DATA(s, static_cast<uint32_t>(std::strlen(s)), dvl::Text);
}
dvl::DATA number(double x) {
  dvl::DATA value;
  value = x;
  return value;
}

const RateRow rateRows[] = {
    {"Default9600", [] { return number(9600); }, 9600, ONESTOPBIT},
    {"Text4800", [] { return text("4800"); }, 4800, TWOSTOPBITS},
    {"Text9600", [] { return text("9600"); }, 9600, ONESTOPBIT},
    {"Text19200", [] { return text("19200"); }, 19200, ONESTOPBIT},
    {"Empty", [] { return dvl::DATA(); }, 0, TWOSTOPBITS},
    {"Negative", [] { return text("-300"); }, 0, TWOSTOPBITS},
    {"FractionTruncated", [] { return text("9599.9"); }, 9599, TWOSTOPBITS},
    // Not wholly a number: never less than 9600, but the rate takes its
    // leading number.
    {"TrailingText", [] { return text("300x"); }, 300, ONESTOPBIT},
    {"NoNumber", [] { return text("fast"); }, 0, ONESTOPBIT},
    {"LargestDword", [] { return text("4294967295"); }, 4294967295u, ONESTOPBIT},
    // Beyond a DWORD: an invalid rate that SetCommState refuses, not one
    // wrapped or clamped into some other speed.
    {"BeyondDword", [] { return text("4294967296"); }, 0, ONESTOPBIT},
    {"Huge", [] { return number(1e300); }, 0, ONESTOPBIT},
    {"Infinity", [] { return number(std::numeric_limits<double>::infinity()); }, 0, ONESTOPBIT},
    {"NotANumber", [] { return number(std::numeric_limits<double>::quiet_NaN()); }, 0, ONESTOPBIT},
};

class PortRate : public testing::TestWithParam<RateRow> {};

TEST_P(PortRate, SetsBaudRateAndStopBits) {
  DCB dcb{};
  dvl::DATA rate = GetParam().rate();
  scanfill::applyPortSettings(dcb, rate);
  EXPECT_EQ(dcb.BaudRate, GetParam().baudRate);
  EXPECT_EQ(dcb.StopBits, GetParam().stopBits);
  EXPECT_EQ(dcb.ByteSize, 8);
  EXPECT_EQ(dcb.Parity, NOPARITY);
}

INSTANTIATE_TEST_SUITE_P(Rates, PortRate, testing::ValuesIn(rateRows),
                         [](const testing::TestParamInfo<RateRow> &info) {
                           return std::string(info.param.label);
                         });

} // namespace
