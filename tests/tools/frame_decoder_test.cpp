// The frame decoder: the wire frames the loader sends, each kind of damage,
// and independence from how the bytes are split as they arrive.
#include "scanner_sim/frame_decoder.h"

#include <gtest/gtest.h>

#include <string>

namespace scanner_sim {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Expects two digits and one separator per byte, hence the step of 3. For "81 04" the loop runs at
// 0 and 3 and stops at 6; an empty string gives no bytes. Text that is not hex makes std::stoul
// throw.
Bytes fromHex(const std::string &hex) {
  Bytes bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 3)
    bytes.push_back(static_cast<std::uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
  return bytes;
}

// The left operand is taken by value, so the shared constants below stay unchanged when they are
// joined in a chain.
Bytes operator+(Bytes a, const Bytes &b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Wraps a payload the way the loader's frame writer does.
Bytes envelope(const std::string &payload) {
  // The count covers the checksum as well as the payload. A 255-byte payload makes 256, which the
  // cast wraps to 0.
  auto count = static_cast<std::uint8_t>(payload.size() + 1);
  unsigned sum = count;
  // Runs over count - 1 payload bytes. With a wrapped count of 0 it adds nothing, so the checksum
  // comes out as 0 too.
  for (std::size_t i = 0; i + 1 < count; ++i)
    sum += static_cast<std::uint8_t>(payload[i]);
  Bytes frame{frameStart, count};
  frame.insert(frame.end(), payload.begin(), payload.end());
  // For the payload 81 0A 81 00 the count is 5 and the sum 273; 273 % 256 is 17, so the checksum
  // is 239. The outer % 256 is for a sum that is already a multiple of 256, which would otherwise
  // give 256.
  frame.push_back(static_cast<std::uint8_t>((256 - sum % 256) % 256));
  return frame;
}

// A channel or search payload: its two header bytes, then text.
std::string channelText(const char *text) {
  // The explicit length keeps the second header byte: as a plain C string the literal would end at
  // that zero.
  return std::string("\x10\x00", 2) + text;
}
std::string searchText(const char *text) {
  return std::string("\x32\x00", 2) + text;
}

// Feeds the input in a single call. finish has to follow, since stray bytes at the end and a frame
// cut short are held back until then. The arrival time is the same for the whole input, so this
// helper suits only tests that ignore times.
std::vector<Frame> decodeWhole(const Bytes &input) {
  FrameDecoder decoder;
  std::vector<Frame> frames = decoder.feed(input.data(), input.size(), Clock::time_point());
  for (Frame &frame : decoder.finish())
    frames.push_back(std::move(frame));
  return frames;
}

// One intact frame on the wire and the payload it must decode to; the label becomes part of the
// test's name.
struct WireCase {
  const char *label;
  const char *hex;
  Payload expected;
};

// Sets only what a channel carries. The search fields keep their defaults, which expectSamePayload
// compares as well.
Payload channel(const char *number, const char *frequency, bool p, bool d, bool l) {
  Payload payload;
  payload.kind = PayloadKind::Channel;
  payload.channel = number;
  payload.frequency = frequency;
  payload.flagP = p;
  payload.flagD = d;
  payload.flagL = l;
  return payload;
}

Payload search(const char *bank, const char *low, const char *high) {
  Payload payload;
  payload.kind = PayloadKind::Search;
  payload.bank = bank;
  payload.lowFrequency = low;
  payload.highFrequency = high;
  return payload;
}

Payload ofKind(PayloadKind kind) {
  Payload payload;
  payload.kind = kind;
  return payload;
}

// GoogleTest finds this overload by the argument's type and prints the label instead of a dump of
// the struct.
void PrintTo(const WireCase &row, std::ostream *out) {
  *out << row.label;
}

// Fields foreign to the kind are compared too, so an Opening that came back with a channel number
// would fail. The EXPECT checks let one run show every field that differs.
void expectSamePayload(const Payload &actual, const Payload &expected) {
  EXPECT_EQ(actual.kind, expected.kind);
  EXPECT_EQ(actual.channel, expected.channel);
  EXPECT_EQ(actual.frequency, expected.frequency);
  EXPECT_EQ(actual.flagP, expected.flagP);
  EXPECT_EQ(actual.flagD, expected.flagD);
  EXPECT_EQ(actual.flagL, expected.flagL);
  EXPECT_EQ(actual.bank, expected.bank);
  EXPECT_EQ(actual.lowFrequency, expected.lowFrequency);
  EXPECT_EQ(actual.highFrequency, expected.highFrequency);
}

// The frames of a load exactly as they go out on the wire.
const WireCase wireFrames[] = {
    {"Opening", "81 04 01 01 00 FA", ofKind(PayloadKind::Opening)},
    {"Closing", "81 04 02 01 00 F9", ofKind(PayloadKind::Closing)},
    {"ChannelWithDelayFlag", "81 12 10 00 43 35 5E 46 31 34 36 2E 35 32 30 30 5E 44 53 3D",
     channel("5", "146.5200", false, true, false)},
    {"ChannelWithAllFlags",
     "81 19 10 00 43 31 32 5E 46 31 36 32 2E 35 35 30 30 5E 50 53 5E 44 53 5E 4C 53 09",
     channel("12", "162.5500", true, true, true)},
    {"ChannelWithoutFlags", "81 0F 10 00 43 37 5E 46 34 35 33 2E 31 30 30 30 38",
     channel("7", "453.1000", false, false, false)},
    {"SearchRange",
     "81 19 32 00 4A 31 5E 57 31 34 34 2E 30 30 30 30 5E 55 31 34 38 2E 30 30 30 30 C0",
     search("1", "144.0000", "148.0000")},
    // Texts stay as sent; flag groups may be left out.
    {"ChannelTextAsSentWithSomeFlags",
     "81 17 10 00 43 30 30 37 5E 46 31 34 36 2E 30 30 30 30 5E 50 53 5E 4C 53 D4",
     channel("007", "146.0000", true, false, true)},
    {"SearchBankTextAsSent",
     "81 18 32 00 4A 30 31 5E 57 32 35 2E 30 30 30 30 5E 55 32 36 2E 39 36 30 30 E9",
     search("01", "25.0000", "26.9600")},
};

class WireFrame : public testing::TestWithParam<WireCase> {};

// Beyond the meaning, the record must hold the very bytes sent, start byte and checksum included.
TEST_P(WireFrame, DecodesIntactWithItsMeaning) {
  Bytes input = fromHex(GetParam().hex);
  std::vector<Frame> frames = decodeWhole(input);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_TRUE(frames[0].intact());
  EXPECT_EQ(frames[0].bytes, input);
  expectSamePayload(frames[0].payload, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Load, WireFrame, testing::ValuesIn(wireFrames),
                         [](const testing::TestParamInfo<WireCase> &info) {
                           // GoogleTest accepts only letters, digits and underscores here, and
                           // each label must be unique within its table.
                           return std::string(info.param.label);
                         });

// What one record of the decoder's output should be.
struct Expected {
  // Counts the whole record: for a frame, the payload plus three bytes for start, count and
  // checksum.
  std::size_t size;
  bool startOk;
  bool countOk;
  bool checksumOk;
  PayloadKind kind;
};

// The records are listed in wire order, stray runs included, because the test compares them by
// position.
struct DamageCase {
  const char *label;
  Bytes input;
  std::vector<Expected> records;
};

void PrintTo(const DamageCase &row, std::ostream *out) {
  *out << row.label;
}

// These constants are built at run time in the order they are written, so they have to stand above
// the damage table that copies them.
const Bytes opening = fromHex("81 04 01 01 00 FA");
const Bytes closing = fromHex("81 04 02 01 00 F9");
const Bytes channel5 = fromHex("81 12 10 00 43 35 5E 46 31 34 36 2E 35 32 30 30 5E 44 53 3D");
// Parentheses matter: braces would make a vector of the two bytes 255 and 'x'. With 255 payload
// bytes, the largest a count can announce, a frame is 258 bytes long.
const Bytes longPayload(255, 'x');

const Expected openingOk{6, true, true, true, PayloadKind::Opening};
const Expected closingOk{6, true, true, true, PayloadKind::Closing};

// Framing and meaning are judged apart. "C5^F146.5200^DS^PS" is 18 characters, so with two header
// bytes and three framing bytes its record has 23; all checks pass and only the kind is Unknown. A
// wrong checksum, on the other hand, leaves the kind readable. In a frame cut short the checksum
// is never checked, so its flag stays false along with the count's.
const DamageCase damage[] = {
    {"StrayBytesBeforeAFrame",
     Bytes{0x00, 0xFF} + opening,
     {{2, false, false, false, PayloadKind::Unknown}, openingOk}},
    {"StrayBytesBetweenFrames",
     opening + Bytes{0x0D, 0x0A} + closing,
     {openingOk, {2, false, false, false, PayloadKind::Unknown}, closingOk}},
    {"StrayBytesAtTheEnd",
     closing + Bytes{0x55},
     {closingOk, {1, false, false, false, PayloadKind::Unknown}}},
    {"BadChecksumStillShowsItsMeaning",
     fromHex("81 04 01 01 00 FB"),
     {{6, true, true, false, PayloadKind::Opening}}},
    {"BadChecksumThenAGoodFrame",
     fromHex("81 04 02 01 00 00") + opening,
     {{6, true, true, false, PayloadKind::Closing}, openingOk}},
    {"CutShortAtTheEnd",
     opening + Bytes(channel5.begin(), channel5.begin() + 9),
     {openingOk, {9, true, false, false, PayloadKind::Unknown}}},
    {"StartByteAlone", Bytes{0x81}, {{1, true, false, false, PayloadKind::Unknown}}},
    {"StartBytesInsideAFrameAreData",
     envelope(std::string("\x81\x0A\x81\x00", 4)) + closing,
     {{7, true, true, true, PayloadKind::Unknown}, closingOk}},
    {"CountZeroCarries255BytesAndSumsNothing",
     Bytes{0x81, 0x00} + longPayload + Bytes{0x00} + opening,
     {{258, true, true, true, PayloadKind::Unknown}, openingOk}},
    {"CountZeroWithANonZeroChecksum",
     Bytes{0x81, 0x00} + longPayload + Bytes{0x01},
     {{258, true, true, false, PayloadKind::Unknown}}},
    {"UnknownPayload",
     envelope(std::string("\x03\x01\x00", 3)),
     {{6, true, true, true, PayloadKind::Unknown}}},
    {"OpeningWithExtraByte",
     envelope(std::string("\x01\x01\x00\x00", 4)),
     {{7, true, true, true, PayloadKind::Unknown}}},
    {"ChannelFlagsOutOfOrder",
     envelope(channelText("C5^F146.5200^DS^PS")),
     {{23, true, true, true, PayloadKind::Unknown}}},
    {"ChannelUnknownFlag",
     envelope(channelText("C5^F146.5200^XS")),
     {{20, true, true, true, PayloadKind::Unknown}}},
    {"ChannelWithoutFrequencyMarker",
     envelope(channelText("C5146.5200")),
     {{15, true, true, true, PayloadKind::Unknown}}},
    {"ChannelWithEmptyNumber",
     envelope(channelText("C^F146.5200")),
     {{16, true, true, true, PayloadKind::Unknown}}},
    {"SearchWithoutSecondFrequency",
     envelope(searchText("J1^W144.0000^U")),
     {{19, true, true, true, PayloadKind::Unknown}}},
    {"SearchWithTrailingGroup",
     envelope(searchText("J1^W144.0000^U148.0000^LS")),
     {{30, true, true, true, PayloadKind::Unknown}}},
};

class Damage : public testing::TestWithParam<DamageCase> {};

TEST_P(Damage, IsReportedRecordByRecord) {
  std::vector<Frame> frames = decodeWhole(GetParam().input);
  const std::vector<Expected> &expected = GetParam().records;
  // Must stop the test on a mismatch, since the loop below indexes both lists with the same i.
  ASSERT_EQ(frames.size(), expected.size());
  std::size_t total = 0;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE("record " + std::to_string(i));
    EXPECT_EQ(frames[i].bytes.size(), expected[i].size);
    EXPECT_EQ(frames[i].startOk, expected[i].startOk);
    EXPECT_EQ(frames[i].countOk, expected[i].countOk);
    EXPECT_EQ(frames[i].checksumOk, expected[i].checksumOk);
    EXPECT_EQ(frames[i].payload.kind, expected[i].kind);
    total += frames[i].bytes.size();
  }
  // Every input byte is accounted for exactly once.
  EXPECT_EQ(total, GetParam().input.size());
}

INSTANTIATE_TEST_SUITE_P(Input, Damage, testing::ValuesIn(damage),
                         [](const testing::TestParamInfo<DamageCase> &info) {
                           return std::string(info.param.label);
                         });

// The input mixes stray runs, good frames, a bad checksum and a cut frame, so that chunk borders
// fall inside each sort of record. Chunks of 1 part a start byte from its count, and chunks of 2
// split the stray pair 00 7E.
TEST(FrameDecoder, ResultDoesNotDependOnHowBytesArrive) {
  Bytes input = Bytes{0x0A} + opening + channel5 + Bytes{0x00, 0x7E} +
                fromHex("81 04 02 01 00 00") + closing +
                Bytes(channel5.begin(), channel5.end() - 3);
  std::vector<Frame> whole = decodeWhole(input);
  // Seven records: stray 0A, opening, channel, stray 00 7E, closing with a bad checksum, good
  // closing, cut channel. Fixing the number keeps a loss common to both ways of feeding from
  // passing unseen.
  ASSERT_EQ(whole.size(), 7u);

  for (std::size_t chunk : {1u, 2u, 5u, 19u}) {
    SCOPED_TRACE("chunks of " + std::to_string(chunk));
    FrameDecoder decoder;
    std::vector<Frame> pieces;
    for (std::size_t at = 0; at < input.size(); at += chunk) {
      // The last chunk may be shorter: the 58 input bytes in chunks of 19 leave a single byte at
      // the end.
      std::size_t size = std::min(chunk, input.size() - at);
      for (Frame &frame : decoder.feed(input.data() + at, size, Clock::time_point()))
        pieces.push_back(std::move(frame));
    }
    // Called once after the last chunk; calling it between chunks would end a frame that is still
    // arriving.
    for (Frame &frame : decoder.finish())
      pieces.push_back(std::move(frame));
    ASSERT_EQ(pieces.size(), whole.size());
    for (std::size_t i = 0; i < whole.size(); ++i) {
      EXPECT_EQ(pieces[i].bytes, whole[i].bytes);
      EXPECT_EQ(pieces[i].startOk, whole[i].startOk);
      EXPECT_EQ(pieces[i].countOk, whole[i].countOk);
      EXPECT_EQ(pieces[i].checksumOk, whole[i].checksumOk);
      EXPECT_EQ(pieces[i].payload.kind, whole[i].payload.kind);
    }
  }
}

// A frame carries the arrival times of its own first and last byte, so the
// pause before it can be measured from the previous frame's end.
TEST(FrameDecoder, FramesCarryTheTimesOfTheirFirstAndLastByte) {
  // Thirteen bytes, sent 10 ms apart: index 0 is stray, 1 to 6 are the opening and 7 to 12 the
  // closing.
  Bytes input = Bytes{0x33} + opening + closing;
  FrameDecoder decoder;
  std::vector<Frame> frames;
  Clock::time_point base;
  for (std::size_t i = 0; i < input.size(); ++i) {
    for (Frame &frame : decoder.feed(&input[i], 1, base + std::chrono::milliseconds(i * 10)))
      frames.push_back(std::move(frame));
  }
  for (Frame &frame : decoder.finish())
    frames.push_back(std::move(frame));
  ASSERT_EQ(frames.size(), 3u);
  auto at = [&](int byte) { return base + std::chrono::milliseconds(byte * 10); };
  EXPECT_EQ(frames[0].firstByte, at(0));
  // The stray record is handed out only when the start byte at index 1 arrives, yet it must keep
  // the time of its own last byte.
  EXPECT_EQ(frames[0].lastByte, at(0));
  EXPECT_EQ(frames[1].firstByte, at(1));
  EXPECT_EQ(frames[1].lastByte, at(6));
  EXPECT_EQ(frames[2].firstByte, at(7));
  EXPECT_EQ(frames[2].lastByte, at(12));
}

TEST(FrameDecoder, PayloadBytesAreThoseBetweenCountAndChecksum) {
  // The two bytes at the end announce a frame of 20 bytes (0x12 is 18, plus 2) that never comes.
  // Its count is therefore not ok, and payloadBytes must return nothing rather than a part.
  std::vector<Frame> frames = decodeWhole(channel5 + Bytes{0x81, 0x12});
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].payloadBytes(), Bytes(channel5.begin() + 2, channel5.end() - 1));
  EXPECT_TRUE(frames[1].payloadBytes().empty());
}

} // namespace
} // namespace scanner_sim
