// What the simulated scanner keeps from the frames it takes.
#include "scanner_sim/scanner_memory.h"

#include <gtest/gtest.h>

namespace scanner_sim {
namespace {

// Builds a decoded frame directly, leaving bytes empty. All three checks are set because intact()
// needs them all; a test makes a damaged frame by clearing one afterwards.
Frame intactFrame(Payload payload) {
  Frame frame;
  frame.startOk = frame.countOk = frame.checksumOk = true;
  frame.payload = std::move(payload);
  return frame;
}

Frame channelFrame(const char *number, const char *frequency, bool p, bool d, bool l) {
  Payload payload;
  payload.kind = PayloadKind::Channel;
  payload.channel = number;
  payload.frequency = frequency;
  payload.flagP = p;
  payload.flagD = d;
  payload.flagL = l;
  return intactFrame(payload);
}

Frame searchFrame(const char *bank, const char *low, const char *high) {
  Payload payload;
  payload.kind = PayloadKind::Search;
  payload.bank = bank;
  payload.lowFrequency = low;
  payload.highFrequency = high;
  return intactFrame(payload);
}

Frame kindFrame(PayloadKind kind) {
  Payload payload;
  payload.kind = kind;
  return intactFrame(payload);
}

// Channel 5 is written as "5" and then as "005", bank 1 as "1" and then as "01". Both pairs must
// end as one entry under the key without zeros, leaving two channels and one bank.
TEST(ScannerMemory, LastWriteWinsPerChannelAndBank) {
  ScannerMemory memory;
  memory.apply(kindFrame(PayloadKind::Opening));
  memory.apply(channelFrame("5", "146.5200", false, true, false));
  memory.apply(channelFrame("12", "162.5500", true, true, true));
  memory.apply(searchFrame("1", "144.0000", "148.0000"));
  // Leading zeros name the same channel or bank.
  memory.apply(channelFrame("005", "151.8200", false, false, true));
  memory.apply(searchFrame("01", "150.0000", "152.0000"));
  memory.apply(kindFrame(PayloadKind::Closing));

  ASSERT_EQ(memory.channels().size(), 2u);
  const ChannelEntry &five = memory.channels().at("5");
  EXPECT_EQ(five.frequency, "151.8200");
  EXPECT_FALSE(five.flagP);
  // The first write set this flag and the second did not, so a false here shows that the entry is
  // replaced, not merged.
  EXPECT_FALSE(five.flagD);
  EXPECT_TRUE(five.flagL);
  EXPECT_EQ(memory.channels().at("12").frequency, "162.5500");
  ASSERT_EQ(memory.banks().size(), 1u);
  EXPECT_EQ(memory.banks().at("1").lowFrequency, "150.0000");
  EXPECT_EQ(memory.banks().at("1").highFrequency, "152.0000");
  EXPECT_EQ(memory.openings(), 1);
  EXPECT_EQ(memory.closings(), 1);
  EXPECT_EQ(memory.damaged(), 0);
}

TEST(ScannerMemory, DamagedAndUnknownFramesChangeNothingButAreCounted) {
  ScannerMemory memory;
  // An entry that is already there lets the test see whether a damaged frame overwrites it.
  memory.apply(channelFrame("5", "146.5200", false, true, false));

  Frame badChecksum = channelFrame("5", "999.0000", false, false, false);
  badChecksum.checksumOk = false;
  // Uses a new channel number, so storing it by mistake would raise the size to 2.
  Frame cutShort = channelFrame("6", "999.0000", false, false, false);
  cutShort.countOk = false;
  // A default Frame has every check false, as stray bytes do. It makes the third damaged frame;
  // the intact one of unknown kind has a counter of its own.
  Frame stray;
  memory.apply(badChecksum);
  memory.apply(cutShort);
  memory.apply(stray);
  memory.apply(kindFrame(PayloadKind::Unknown));

  ASSERT_EQ(memory.channels().size(), 1u);
  EXPECT_EQ(memory.channels().at("5").frequency, "146.5200");
  EXPECT_EQ(memory.damaged(), 3);
  EXPECT_EQ(memory.unknown(), 1);
}

// Text order would put "100" before "20" and "9" after both. The expected order goes by value and
// places "x1", which is not a number, last.
TEST(ScannerMemory, ChannelsAreOrderedByNumber) {
  ScannerMemory memory;
  for (const char *number : {"100", "9", "x1", "20", "0", "3"})
    memory.apply(channelFrame(number, "146.0000", false, false, false));
  std::vector<std::string> order;
  for (const auto &entry : memory.channels())
    order.push_back(entry.first);
  EXPECT_EQ(order, (std::vector<std::string>{"0", "3", "9", "20", "100", "x1"}));
}

} // namespace
} // namespace scanner_sim
