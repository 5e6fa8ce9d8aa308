/*
 * Folds decoded frames into channel and bank tables and a few counters. Numbers are reduced to one
 * spelling before they become keys, and the map order relies on that: it compares digit texts
 * without converting them, so long numbers cannot overflow.
 */
#include "scanner_memory.h"

#include <algorithm>
#include <cctype>

namespace scanner_sim {
namespace {

bool isNumber(const std::string &text) {
  return !text.empty() && std::all_of(text.begin(), text.end(),
                                      [](unsigned char c) { return std::isdigit(c) != 0; });
}

} // namespace

std::string numberKey(const std::string &text) {
  if (!isNumber(text))
    return text;
  std::size_t first = text.find_first_not_of('0');
  // All zeros, as in "000", must still leave one digit.
  return first == std::string::npos ? "0" : text.substr(first);
}

bool NumberOrder::operator()(const std::string &a, const std::string &b) const {
  bool aNumber = isNumber(a);
  bool bNumber = isNumber(b);
  if (aNumber != bNumber)
    return aNumber;
  // Keys are stored without leading zeros: a shorter number is a smaller one.
  if (aNumber && a.size() != b.size())
    return a.size() < b.size();
  return a < b;
}

void ScannerMemory::apply(const Frame &frame) {
  if (!frame.intact()) {
    ++damaged_;
    return;
  }
  const Payload &p = frame.payload;
  switch (p.kind) {
  case PayloadKind::Opening:
    ++openings_;
    break;
  case PayloadKind::Closing:
    ++closings_;
    break;
  case PayloadKind::Channel:
    // Replaces the whole entry, so flags from an earlier frame for this channel do not linger.
    channels_[numberKey(p.channel)] = ChannelEntry{p.frequency, p.flagP, p.flagD, p.flagL};
    break;
  case PayloadKind::Search:
    banks_[numberKey(p.bank)] = SearchBank{p.lowFrequency, p.highFrequency};
    break;
  case PayloadKind::Unknown:
    ++unknown_;
    break;
  }
}

} // namespace scanner_sim
