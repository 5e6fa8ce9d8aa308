// The payloads sent to the scanner and the pause after each data frame.
#include "link/load_protocol.h"

#include <windows.h>

#include <cmath>
#include <initializer_list>

namespace scanfill {
namespace {

dvl::DATA rawPayload(std::initializer_list<unsigned char> bytes) {
  return dvl::DATA(bytes.begin(), static_cast<uint32_t>(bytes.size()), dvl::Raw);
}

// The longest pause Sleep is given: one millisecond short of INFINITE, so a
// huge extra delay still ends (after some 49 days) rather than never.
constexpr uint32_t longestPause = 0xFFFFFFFEu;

} // namespace

dvl::DATA openingPayload() {
  return rawPayload({0x01, 0x01, 0x00});
}
dvl::DATA closingPayload() {
  return rawPayload({0x02, 0x01, 0x00});
}
dvl::DATA channelHeader() {
  return rawPayload({0x10, 0x00});
}
dvl::DATA searchHeader() {
  return rawPayload({0x32, 0x00});
}

// With no selection set, every insertText and replaceSelection appends at
// the end and leaves the caret there, treating the raw header as text
// without changing its bytes.
dvl::DATA channelPayload(dvl::Blob &channel, dvl::Blob &frequency, bool p, bool d, bool l) {
  dvl::DATA payload = channelHeader();
  payload.insertText("C");
  payload.replaceSelection(channel);
  payload.insertText("^F");
  payload.replaceSelection(frequency);
  if (p)
    payload.insertText("^PS");
  if (d)
    payload.insertText("^DS");
  if (l)
    payload.insertText("^LS");
  return payload;
}

dvl::DATA searchPayload(dvl::Blob &bank, dvl::Blob &first, dvl::Blob &second) {
  dvl::DATA payload = searchHeader();
  payload.insertText("J");
  payload.replaceSelection(bank);
  payload.insertText("^W");
  payload.replaceSelection(first);
  payload.insertText("^U");
  payload.replaceSelection(second);
  return payload;
}

double pauseSeconds(dvl::Blob &extraDelay, double base) {
  // Kept to these two rounded steps: with the truncation in
  // pauseMilliseconds some pauses come out one millisecond short (10 ms
  // extra after a search gives 84 ms, not 85).
  double s = extraDelay.asReal() / 1000;
  s = s + base;
  return s;
}

uint32_t pauseMilliseconds(double seconds) {
  double ms = std::trunc(seconds * 1000.0);
  // A negative extra delay can make the sum negative; Sleep would take the
  // converted number as an enormous wait. NaN fails this test as well.
  if (!(ms > 0))
    return 0;
  if (ms > longestPause)
    return longestPause;
  return static_cast<uint32_t>(ms);
}

dvl::Value sleepSeconds(dvl::Blob &seconds) {
  Sleep(pauseMilliseconds(seconds.asReal()));
  return dvl::Value(0);
}

} // namespace scanfill
