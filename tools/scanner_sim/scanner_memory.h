// What the scanner holds after the frames it has taken: its channels and
// search banks, each as the last intact frame for it left it.
#ifndef SCANNER_SIM_SCANNER_MEMORY_H
#define SCANNER_SIM_SCANNER_MEMORY_H

#include "frame_decoder.h"

#include <map>
#include <string>

namespace scanner_sim {

// Orders channel and bank numbers by value ("7" before "12"); a text that is
// not a number sorts after all numbers.
struct NumberOrder {
  bool operator()(const std::string &a, const std::string &b) const;
};

struct ChannelEntry {
  std::string frequency;
  bool flagP = false;
  bool flagD = false;
  bool flagL = false;
};

struct SearchBank {
  std::string lowFrequency;
  std::string highFrequency;
};

class ScannerMemory {
public:
  // Takes one frame. Damaged frames and unknown payloads change nothing
  // but are counted.
  void apply(const Frame &frame);

  // Keyed by number, so "007" and "7" name the same channel.
  const std::map<std::string, ChannelEntry, NumberOrder> &channels() const { return channels_; }
  const std::map<std::string, SearchBank, NumberOrder> &banks() const { return banks_; }

  int openings() const { return openings_; }
  int closings() const { return closings_; }
  int damaged() const { return damaged_; }
  int unknown() const { return unknown_; }

private:
  std::map<std::string, ChannelEntry, NumberOrder> channels_;
  std::map<std::string, SearchBank, NumberOrder> banks_;
  int openings_ = 0;
  int closings_ = 0;
  int damaged_ = 0;
  int unknown_ = 0;
};

// A number's text without leading zeros ("007" -> "7"); other texts as they are.
std::string numberKey(const std::string &text);

} // namespace scanner_sim

#endif
