// The words scanner-sim prints for frames and payloads.
#ifndef SCANNER_SIM_FRAME_TEXT_H
#define SCANNER_SIM_FRAME_TEXT_H

#include "frame_decoder.h"

#include <string>
#include <vector>

namespace scanner_sim {

// "81 04 01 01 00 FA"
std::string hexBytes(const std::vector<std::uint8_t> &bytes);

// "start ok, count ok, checksum ok", or what is wrong.
std::string frameChecks(const Frame &frame);

// "opening", "channel 5 146.5200 D", "search bank 1 144.0000 to 148.0000", ...
std::string describePayload(const Payload &payload);

// What a frame is: its payload, or why it has none.
std::string describeFrame(const Frame &frame);

} // namespace scanner_sim

#endif
