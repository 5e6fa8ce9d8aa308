// Payload contents beyond the frames of the wire table: texts go in exactly
// as given, and the flag groups keep their order whatever is left out.
#include "link/load_protocol.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The explicit length matters because the second byte of each expected payload here is NUL: a
// plain C string conversion would stop after one byte.
std::string bytesOf(dvl::DATA payload) {
  int32_t n = payload.length();
  return std::string(reinterpret_cast<const char *>(payload.textData()), n);
}

dvl::DATA channel(const char *number, bool p, bool d, bool l) {
  dvl::Value channelText(number);
  dvl::Value frequency("146.5200");
  return scanfill::channelPayload(channelText, frequency, p, d, l);
}

dvl::DATA search(const char *bank) {
  dvl::Value bankText(bank);
  dvl::Value first("144.0000");
  dvl::Value second("148.0000");
  return scanfill::searchPayload(bankText, first, second);
}

// build is a function pointer, so each payload is made when its test runs, not while the table is
// initialised.
struct PayloadRow {
  const char *label;
  dvl::DATA (*build)();
  std::string bytes;
};

void PrintTo(const PayloadRow &row, std::ostream *out) {
  *out << row.label;
}

// The literal is split because a hex escape takes every hex digit that follows: "\x00C" would be
// the single byte 0x0C. The length 3 keeps the NUL.
const std::string channelStart("\x10\x00"
                               "C",
                               3);
const std::string searchStart("\x32\x00"
                              "J",
                              3);

// Must stay below channelStart and searchStart, since these objects are initialised in order of
// definition. With p and l set but not d, "^PS" is followed directly by "^LS"; "007" would show a
// conversion to a number as "7".
const PayloadRow payloadRows[] = {
    {"ChannelTextAsWritten", [] { return channel("007", false, false, false); },
     channelStart + "007^F146.5200"},
    {"PAndLWithoutD", [] { return channel("3", true, false, true); },
     channelStart + "3^F146.5200^PS^LS"},
    {"POnly", [] { return channel("3", true, false, false); }, channelStart + "3^F146.5200^PS"},
    {"LOnly", [] { return channel("3", false, false, true); }, channelStart + "3^F146.5200^LS"},
    {"BankWithLeadingZero", [] { return search("01"); }, searchStart + "01^W144.0000^U148.0000"},
};

class Payload : public testing::TestWithParam<PayloadRow> {};

TEST_P(Payload, HoldsExactlyTheseBytes) {
  EXPECT_EQ(bytesOf(GetParam().build()), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Payload, testing::ValuesIn(payloadRows),
                         [](const testing::TestParamInfo<PayloadRow> &info) {
                           // Labels become part of the test names, so they must be unique and hold
                           // only letters, digits and underscores.
                           return std::string(info.param.label);
                         });

} // namespace
