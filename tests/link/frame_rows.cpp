#include "frame_rows.h"

#include "link/load_protocol.h"

#include <numeric>

namespace {

// The bytes 0, 1, ... n - 1 (wrapping past 255): every byte value, so that
// any translation on the way shows.
std::vector<std::uint8_t> counting(std::size_t n) {
  std::vector<std::uint8_t> bytes(n);
  std::iota(bytes.begin(), bytes.end(), std::uint8_t{0});
  return bytes;
}

dvl::DATA rawPayload(std::size_t n) {
  std::vector<std::uint8_t> bytes = counting(n);
  dvl::DATA borrowed(bytes.data(), static_cast<uint32_t>(n), dvl::Raw);
  dvl::DATA owned(borrowed); // a copy owns its bytes; borrowed ones die with `bytes`
  return owned;
}

std::vector<std::uint8_t> frameAround(std::uint8_t count, std::size_t n, std::uint8_t checksum) {
  std::vector<std::uint8_t> wire{0x81, count};
  std::vector<std::uint8_t> payload = counting(n);
  wire.insert(wire.end(), payload.begin(), payload.end());
  wire.push_back(checksum);
  return wire;
}

dvl::DATA channel(const char *number, const char *frequency, bool p, bool d, bool l) {
  dvl::Value channelText(number);
  dvl::Value frequencyText(frequency);
  return scanfill::channelPayload(channelText, frequencyText, p, d, l);
}

} // namespace

const std::vector<FrameRow> &frameRows() {
  static const std::vector<FrameRow> rows = {
      {"Opening", scanfill::openingPayload, {0x81, 0x04, 0x01, 0x01, 0x00, 0xFA}},
      {"Closing", scanfill::closingPayload, {0x81, 0x04, 0x02, 0x01, 0x00, 0xF9}},
      {"Channel5DOnly",
       [] { return channel("5", "146.5200", false, true, false); },
       {0x81, 0x12, 0x10, 0x00, 0x43, 0x35, 0x5E, 0x46, 0x31, 0x34,
        0x36, 0x2E, 0x35, 0x32, 0x30, 0x30, 0x5E, 0x44, 0x53, 0x3D}},
      {"Channel12AllFlags",
       [] { return channel("12", "162.5500", true, true, true); },
       {0x81, 0x19, 0x10, 0x00, 0x43, 0x31, 0x32, 0x5E, 0x46, 0x31, 0x36, 0x32, 0x2E, 0x35,
        0x35, 0x30, 0x30, 0x5E, 0x50, 0x53, 0x5E, 0x44, 0x53, 0x5E, 0x4C, 0x53, 0x09}},
      {"Channel7NoFlag",
       [] { return channel("7", "453.1000", false, false, false); },
       {0x81, 0x0F, 0x10, 0x00, 0x43, 0x37, 0x5E, 0x46, 0x34, 0x35, 0x33, 0x2E, 0x31, 0x30, 0x30,
        0x30, 0x38}},
      {"SearchBank1",
       [] {
         dvl::Value bank("1");
         dvl::Value first("144.0000");
         dvl::Value second("148.0000");
         return scanfill::searchPayload(bank, first, second);
       },
       {0x81, 0x19, 0x32, 0x00, 0x4A, 0x31, 0x5E, 0x57, 0x31, 0x34, 0x34, 0x2E, 0x30, 0x30,
        0x30, 0x30, 0x5E, 0x55, 0x31, 0x34, 0x38, 0x2E, 0x30, 0x30, 0x30, 0x30, 0xC0}},
      // Count 1, sum 1: checksum FF.
      {"EmptyPayload", [] { return dvl::DATA(); }, {0x81, 0x01, 0xFF}},
      // Count FF; sum 255 + (0 + ... + 253) = 32386 = 130 mod 256: checksum 7E.
      {"Payload254Bytes", [] { return rawPayload(254); }, frameAround(0xFF, 254, 0x7E)},
      // The count wraps to 0: nothing is summed and the checksum is 0.
      {"Payload255Bytes", [] { return rawPayload(255); }, frameAround(0x00, 255, 0x00)},
      // Count 1: only the count byte itself is summed, checksum FF.
      {"Payload256Bytes", [] { return rawPayload(256); }, frameAround(0x01, 256, 0xFF)},
  };
  return rows;
}
