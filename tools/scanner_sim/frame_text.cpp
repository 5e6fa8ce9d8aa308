/*
 * Turns a decoded frame into report text: its bytes in hex, the outcome of its checks and its
 * meaning. The checks and the meaning are worked out separately but test start before count in the
 * same order, so they agree about a damaged frame.
 */
#include "frame_text.h"

namespace scanner_sim {

std::string hexBytes(const std::vector<std::uint8_t> &bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string text;
  for (std::uint8_t byte : bytes) {
    if (!text.empty())
      text += ' ';
    // The high half comes first: 0xFA gives 'F', then 'A'.
    text += digits[byte >> 4];
    text += digits[byte & 0x0F];
  }
  return text;
}

std::string frameChecks(const Frame &frame) {
  if (!frame.startOk)
    return "start BAD";
  if (!frame.countOk)
    return "start ok, count BAD (cut short)";
  return std::string("start ok, count ok, checksum ") + (frame.checksumOk ? "ok" : "BAD");
}

std::string describePayload(const Payload &payload) {
  switch (payload.kind) {
  case PayloadKind::Opening:
    return "opening";
  case PayloadKind::Closing:
    return "closing";
  case PayloadKind::Channel: {
    std::string text = "channel " + payload.channel + " " + payload.frequency;
    if (payload.flagP)
      text += " P";
    if (payload.flagD)
      text += " D";
    if (payload.flagL)
      text += " L";
    // N stands in when no flag is set.
    if (!payload.flagP && !payload.flagD && !payload.flagL)
      text += " N";
    return text;
  }
  case PayloadKind::Search:
    return "search bank " + payload.bank + " " + payload.lowFrequency + " to " +
           payload.highFrequency;
  case PayloadKind::Unknown:
    break;
  }
  return "unknown payload";
}

// A bad checksum does not hide the meaning, because the payload is decoded once the count is
// complete.
std::string describeFrame(const Frame &frame) {
  if (!frame.startOk)
    return "bytes outside a frame";
  if (!frame.countOk)
    return "frame cut short";
  return describePayload(frame.payload);
}

} // namespace scanner_sim
