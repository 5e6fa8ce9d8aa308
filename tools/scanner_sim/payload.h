// What a frame's payload asks the scanner to do.
#ifndef SCANNER_SIM_PAYLOAD_H
#define SCANNER_SIM_PAYLOAD_H

#include <cstdint>
#include <string>
#include <vector>

namespace scanner_sim {

enum class PayloadKind { Opening, Closing, Channel, Search, Unknown };

struct Payload {
  PayloadKind kind = PayloadKind::Unknown;

  // A channel entry: the channel and frequency texts as sent, and which of
  // the flag groups ^PS, ^DS and ^LS followed them.
  std::string channel;
  std::string frequency;
  bool flagP = false;
  bool flagD = false;
  bool flagL = false;

  // A search range: the bank text and the two frequency texts.
  std::string bank;
  std::string lowFrequency;
  std::string highFrequency;
};

// The meaning of a payload (the bytes between count and checksum). Anything
// that is not exactly one of the four known layouts is Unknown: fields must
// be non-empty, the flag groups may appear only in P, D, L order, and
// nothing may follow the last field.
Payload decodePayload(const std::vector<std::uint8_t> &payload);

} // namespace scanner_sim

#endif
