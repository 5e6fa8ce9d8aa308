/*
 * Matches payload bytes, held as text, against four layouts. Two are compared whole; the other two
 * are walked by a Reader, whose position moves on only when a marker or field matches. Each walk
 * fills its own Payload, so a half-matched attempt leaves nothing behind in the result.
 */
#include "payload.h"

namespace scanner_sim {
namespace {

// Walks a payload's text, taking fixed markers and the fields between them.
class Reader {
public:
  explicit Reader(const std::string &text) : text_(text) {}

  bool take(const std::string &marker) {
    if (text_.compare(pos_, marker.size(), marker) != 0)
      return false;
    pos_ += marker.size();
    return true;
  }

  // A non-empty field running up to the next caret or the end.
  bool field(std::string &out) {
    std::size_t end = text_.find('^', pos_);
    if (end == std::string::npos)
      end = text_.size();
    if (end == pos_)
      return false;
    out = text_.substr(pos_, end - pos_);
    pos_ = end;
    return true;
  }

  bool atEnd() const { return pos_ == text_.size(); }

private:
  // Held by reference, so the text must outlive the Reader.
  const std::string &text_;
  std::size_t pos_ = 0;
};

// The explicit length keeps the zero byte, where a plain C string would end.
const std::string openingPayload("\x01\x01\x00", 3);
const std::string closingPayload("\x02\x01\x00", 3);
// Split because C is a hex digit: written together, \x00C would be the single byte 0x0C.
const std::string channelHeader("\x10\x00"
                                "C",
                                3);
const std::string searchHeader("\x32\x00"
                               "J",
                               3);

bool decodeChannel(const std::string &text, Payload &out) {
  Reader in(text);
  if (!in.take(channelHeader) || !in.field(out.channel) || !in.take("^F") ||
      !in.field(out.frequency))
    return false;
  // A missing group leaves the position alone, so "^PS^LS" passes, while "^LS^PS" leaves "^PS"
  // unread and fails atEnd.
  out.flagP = in.take("^PS");
  out.flagD = in.take("^DS");
  out.flagL = in.take("^LS");
  return in.atEnd();
}

bool decodeSearch(const std::string &text, Payload &out) {
  Reader in(text);
  return in.take(searchHeader) && in.field(out.bank) && in.take("^W") &&
         in.field(out.lowFrequency) && in.take("^U") && in.field(out.highFrequency) && in.atEnd();
}

} // namespace

Payload decodePayload(const std::vector<std::uint8_t> &payload) {
  std::string text(payload.begin(), payload.end());
  Payload out;
  if (text == openingPayload)
    out.kind = PayloadKind::Opening;
  else if (text == closingPayload)
    out.kind = PayloadKind::Closing;
  else if (Payload channel; decodeChannel(text, channel))
    (out = channel).kind = PayloadKind::Channel;
  else if (Payload search; decodeSearch(text, search))
    (out = search).kind = PayloadKind::Search;
  return out;
}

} // namespace scanner_sim
