// Any bytes as a frequency list, walked and sent as the load does.
//
// Invariants:
// - walking the list as a plain value and as a file stream with small
//   pieces gives the same lines, and they are the lines of a direct split
//   at CR, LF, CR LF and LF CR (a file ending in a line end has no empty
//   last line);
// - classifying a line leaves its bytes and its text tag as they were;
// - the record's texts are the words of the line: the channel is the first
//   word, the frequency the next number item, the flags come from the word
//   after it; the bank is the first word without its S, the two ends the
//   next two number items (empty when missing); channel words and
//   frequencies are numeric, and a line whose first word is numeric is a
//   channel line exactly when its frequency item is numeric;
// - every payload the load would send (finite frequencies brought to four
//   decimals, at most 254 bytes) has four decimals in each frequency, is
//   framed with the right count and checksum, and decodes back to the
//   record: channel, frequency and flags, or bank and the two ends.
#include "fuzz_check.h"
#include "real_lists.h"

#include "app/list_line.h"
#include "app/load_sequence.h"
#include "app/numeric.h"
#include "dvl/containers/data.h"
#include "dvl/io/stream.h"
#include "link/frame_envelope.h"
#include "link/load_protocol.h"
#include "scanner_sim/frame_decoder.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

using fuzz::bytesOf;
using fuzz::printable;

namespace {

bool wordChar(unsigned char c) {
  return dvl::isWordChar(c);
}

// The lines of text, split directly.
std::vector<std::string> splitLines(const std::string &text) {
  std::vector<std::string> lines;
  size_t start = 0;
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c != '\r' && c != '\n') {
      ++i;
      continue;
    }
    lines.push_back(text.substr(start, i - start));
    ++i;
    if (i < text.size() && (text[i] == '\r' || text[i] == '\n') && text[i] != c)
      ++i;
    start = i;
  }
  if (start < text.size())
    lines.push_back(text.substr(start));
  return lines;
}

// Cuts a line into words and number items from a position on.
struct Cutter {
  const std::string &line;
  size_t at = 0;

  std::string word() {
    while (at < line.size() && !wordChar(static_cast<unsigned char>(line[at])))
      ++at;
    size_t from = at;
    while (at < line.size() && wordChar(static_cast<unsigned char>(line[at])))
      ++at;
    return line.substr(from, at - from);
  }
  std::string item() {
    while (at < line.size() && !wordChar(static_cast<unsigned char>(line[at])))
      ++at;
    size_t from = at;
    while (at < line.size() && wordChar(static_cast<unsigned char>(line[at])))
      ++at;
    if (at == from)
      return std::string();
    while (at < line.size() && line[at] == '.')
      ++at;
    while (at < line.size() && wordChar(static_cast<unsigned char>(line[at])))
      ++at;
    return line.substr(from, at - from);
  }
};

bool numeric(const std::string &text) {
  dvl::Value v;
  v.setText(text.data(), static_cast<uint32_t>(text.size()));
  return scanfill::isNumeric(v);
}

char upper7(char c) {
  char b = static_cast<char>(static_cast<unsigned char>(c) & 0x7F);
  return (b >= 'a' && b <= 'z') ? static_cast<char>(b - 32) : b;
}

bool finiteNumber(dvl::Blob &text) {
  dvl::Value number(text);
  return std::isfinite(number.asReal());
}

// digits, a point, four digits
bool fourDecimals(const std::string &t) {
  size_t point = t.find('.');
  if (point == std::string::npos || point == 0 || t.size() - point != 5)
    return false;
  for (size_t i = 0; i < t.size(); ++i)
    if (i != point && (t[i] < '0' || t[i] > '9'))
      return false;
  return true;
}

std::string textOf(dvl::Blob &b, const char *what, const std::string &line) {
  FUZZ_CHECK(b.tag == dvl::Text || b.size == 0, what, " is no longer text (tag ", b.tag,
             ") for the line ", printable(line));
  return bytesOf(b);
}

// The frame around payload, checked and decoded.
scanner_sim::Payload sendAndDecode(dvl::DATA &payload, const std::string &line) {
  const std::string sent = bytesOf(payload);
  std::vector<unsigned char> wire = scanfill::frameBytes(payload);
  FUZZ_CHECK(wire.size() == sent.size() + 3 && wire.size() <= 257, "frame of ", wire.size(),
             " bytes for a payload of ", sent.size(), " from ", printable(line));
  FUZZ_CHECK(wire[0] == 0x81 && wire[1] == sent.size() + 1, "bad start or count ", int(wire[0]),
             " ", int(wire[1]), " for ", printable(sent));
  unsigned sum = 0;
  for (size_t i = 1; i < wire.size(); ++i)
    sum += wire[i];
  FUZZ_CHECK(sum % 256 == 0, "checksum off by ", sum % 256, " for ", printable(sent));
  FUZZ_CHECK(std::string(wire.begin() + 2, wire.end() - 1) == sent, "the frame does not carry ",
             printable(sent));
  scanner_sim::FrameDecoder decoder;
  std::vector<scanner_sim::Frame> frames =
      decoder.feed(wire.data(), wire.size(), scanner_sim::Clock::now());
  std::vector<scanner_sim::Frame> rest = decoder.finish();
  FUZZ_CHECK(frames.size() == 1 && rest.empty() && frames[0].intact(), "the frame of ",
             printable(sent), " decodes as ", frames.size(), " frames, ", rest.size(),
             " left over");
  return frames[0].payload;
}

void checkLine(const std::string &line, dvl::DATA &lineValue) {
  scanfill::LineRecord record = scanfill::classifyLine(lineValue);
  FUZZ_CHECK(lineValue.tag == dvl::Text && bytesOf(lineValue) == line,
             "classifying changed the line ", printable(line), " into ",
             printable(bytesOf(lineValue)), " (tag ", lineValue.tag, ")");

  Cutter cut{line};
  const std::string w1 = cut.word();
  const bool w1Numeric = !w1.empty() && numeric(w1);
  if (w1Numeric) {
    const std::string frequency = cut.item();
    const bool channel = !frequency.empty() && numeric(frequency);
    FUZZ_CHECK(channel == (record.kind == scanfill::RecordKind::Channel),
               "numeric first word: kind ", int(record.kind), " for ", printable(line));
    if (!channel)
      return;
    const std::string w3 = cut.word();
    bool p = false, d = true, l = false;
    bool flagWord = !w3.empty();
    for (char c : w3)
      flagWord = flagWord && std::string("DNLP").find(upper7(c)) != std::string::npos;
    if (flagWord) {
      for (char c : w3) {
        char u = upper7(c);
        p = p || u == 'P';
        l = l || u == 'L';
        d = u == 'D' ? true : u == 'N' ? false : d;
      }
    }
    FUZZ_CHECK(textOf(record.channel, "channel", line) == w1 &&
                   textOf(record.frequency, "frequency", line) == frequency && record.pFlag == p &&
                   record.dFlag == d && record.lFlag == l,
               "channel record ", printable(bytesOf(record.channel)), " ",
               printable(bytesOf(record.frequency)), " ", record.pFlag, record.dFlag, record.lFlag,
               " for ", printable(line), ", expected ", printable(w1), " ", printable(frequency),
               " ", p, d, l);

    if (!finiteNumber(record.frequency))
      return;
    dvl::Value rounded(record.frequency);
    rounded.formatFixed(4);
    dvl::DATA payload =
        scanfill::channelPayload(record.channel, rounded, record.pFlag, record.dFlag, record.lFlag);
    if (payload.length() > scanfill::largestPayload)
      return;
    const std::string roundedText = bytesOf(rounded);
    FUZZ_CHECK(fourDecimals(roundedText), "frequency ", printable(frequency), " rounded to ",
               printable(roundedText));
    scanner_sim::Payload got = sendAndDecode(payload, line);
    FUZZ_CHECK(
        got.kind == scanner_sim::PayloadKind::Channel && got.channel == w1 &&
            got.frequency == roundedText && got.flagP == p && got.flagD == d && got.flagL == l,
        "decoded channel payload ", int(got.kind), " ", printable(got.channel), " ",
        printable(got.frequency), " ", got.flagP, got.flagD, got.flagL, " for ", printable(line));
    return;
  }

  const bool search = !w1.empty() && upper7(w1[0]) == 'S' && numeric(w1.substr(1));
  FUZZ_CHECK(search == (record.kind == scanfill::RecordKind::Search), "kind ", int(record.kind),
             " for ", printable(line));
  if (!search)
    return;
  const std::string bank = w1.substr(1);
  const std::string first = cut.item();
  const std::string second = cut.item();
  FUZZ_CHECK(textOf(record.bank, "bank", line) == bank &&
                 textOf(record.firstFrequency, "first end", line) == first &&
                 textOf(record.secondFrequency, "second end", line) == second,
             "search record ", printable(bytesOf(record.bank)), " ",
             printable(bytesOf(record.firstFrequency)), " ",
             printable(bytesOf(record.secondFrequency)), " for ", printable(line));
  if (!finiteNumber(record.firstFrequency) || !finiteNumber(record.secondFrequency))
    return;
  dvl::Value low(record.firstFrequency);
  dvl::Value high(record.secondFrequency);
  low.formatFixed(4);
  high.formatFixed(4);
  dvl::DATA payload = scanfill::searchPayload(record.bank, low, high);
  if (payload.length() > scanfill::largestPayload)
    return;
  const std::string lowText = bytesOf(low);
  const std::string highText = bytesOf(high);
  FUZZ_CHECK(fourDecimals(lowText) && fourDecimals(highText), "ends ", printable(first), " ",
             printable(second), " rounded to ", printable(lowText), " ", printable(highText));
  scanner_sim::Payload got = sendAndDecode(payload, line);
  FUZZ_CHECK(got.kind == scanner_sim::PayloadKind::Search && got.bank == bank &&
                 got.lowFrequency == lowText && got.highFrequency == highText,
             "decoded search payload ", int(got.kind), " ", printable(got.bank), " ",
             printable(got.lowFrequency), " ", printable(got.highFrequency), " for ",
             printable(line));
}

// The lines of list, walked as the load walks its file.
std::vector<std::string> walk(dvl::Value &list, size_t limit, const std::string &text,
                              const char *how) {
  std::vector<std::string> lines;
  dvl::DATA line;
  list.selectFirstLine();
  while (!dvl::isAtEnd(list)) {
    FUZZ_CHECK(lines.size() < limit, how, ": the walk does not end for ", printable(text));
    list.copySelectionInto(line);
    lines.push_back(bytesOf(line));
    list.selectNextLine();
  }
  return lines;
}

const std::string &scratchFile() {
  static const std::string path = [] {
    char dir[] = "/tmp/list_rules_fuzz.XXXXXX";
    if (mkdtemp(dir) == nullptr)
      std::abort();
    return std::string(dir) + "/list.txt";
  }();
  return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size > 4096)
    return 0;
  const std::string text(reinterpret_cast<const char *>(data), size);
  const std::vector<std::string> expected = splitLines(text);

  dvl::Value list;
  list.setText(text.data(), static_cast<uint32_t>(text.size()));
  std::vector<std::string> lines = walk(list, expected.size() + 1, text, "value");
  FUZZ_CHECK(lines == expected, "value walk gives ", lines.size(), " lines, the split ",
             expected.size(), " for ", printable(text));

  {
    const std::string &path = scratchFile();
    FILE *f = std::fopen(path.c_str(), "wb");
    FUZZ_CHECK(f != nullptr, "cannot write ", path);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    // Pieces of 1 to 8 bytes put line ends across piece boundaries.
    int32_t pieceSize = 1 + static_cast<int32_t>(size == 0 ? 0 : data[size - 1] % 8);
    dvl::Stream stream(path.c_str(), pieceSize, 8192);
    std::vector<std::string> streamLines = walk(stream, expected.size() + 1, text, "stream");
    FUZZ_CHECK(streamLines == expected, "stream walk (pieces of ", pieceSize, ") gives ",
               streamLines.size(), " lines, the split ", expected.size(), " for ", printable(text));
  }

  for (const std::string &line : lines) {
    dvl::DATA lineValue;
    lineValue.setText(line.data(), static_cast<uint32_t>(line.size()));
    checkLine(line, lineValue);
  }
  return 0;
}
