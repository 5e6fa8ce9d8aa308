#include "app/load_sequence.h"

#include "app/enter_wait.h"
#include "app/list_line.h"
#include "app/progress_line.h"
#include "dvl/containers/data.h"
#include "dvl/io/console.h"
#include "link/load_protocol.h"
#include "link/serial_port.h"
#include "link/timer_resolution.h"

#include <cmath>
#include <iostream>

namespace scanfill {
namespace {

// Start byte, count byte and checksum around the payload.
constexpr int32_t envelopeBytes = 3;

// The pauses are whole milliseconds: the timer need not tick finer.
constexpr unsigned pauseTimerResolution = 1;

class Loader {
public:
  Loader(HANDLE port, dvl::Blob &extraDelay) : port(port), extraDelay(extraDelay) {}

  void run(dvl::Value &list);

private:
  // One frame for every channel or search line of list.
  void sendLines(dvl::Value &list);
  void sendChannel(LineRecord &record, int32_t lineNumber);
  void sendSearch(LineRecord &record, int32_t lineNumber);
  // Writes payload unless it is too long for a frame; true when written.
  bool send(dvl::DATA &payload, int32_t lineNumber);
  // False, with a note on standard error, when a frequency of the line is
  // too large to be a number: it would go out as the text "<Infinity>".
  bool isSendable(dvl::Blob &frequency, int32_t lineNumber);
  void nextCount();
  void pause(double base);

  HANDLE port;
  dvl::Blob &extraDelay;
  // Shows 002 for the first data frame: the opening frame counts as 1.
  dvl::Value counter;
};

void Loader::run(dvl::Value &list) {
  std::cout << "Begin Load." << std::endl;
  {
    // A pause must not overshoot by a coarse timer tick; the finer ticks
    // are held from the first frame to the last.
    TimerResolution fineTicks(pauseTimerResolution);
    writeFrame(port, openingPayload());
    counter = 1;
    sendLines(list);
    writeFrame(port, closingPayload());
  }
  CloseHandle(port);
  std::cout << "End Load." << std::endl;
  waitForEnterIfFlagged();
}

void Loader::sendLines(dvl::Value &list) {
  dvl::DATA line;
  int32_t lineNumber = 0;
  list.selectFirstLine();
  while (!dvl::isAtEnd(list)) {
    ++lineNumber;
    list.copySelectionInto(line);
    LineRecord record = classifyLine(line);
    if (record.kind == RecordKind::Channel)
      sendChannel(record, lineNumber);
    else if (record.kind == RecordKind::Search)
      sendSearch(record, lineNumber);
    list.selectNextLine();
  }
}

void Loader::sendChannel(LineRecord &record, int32_t lineNumber) {
  if (!isSendable(record.frequency, lineNumber))
    return;
  record.frequency.formatFixed(4);
  dvl::DATA payload =
      channelPayload(record.channel, record.frequency, record.pFlag, record.dFlag, record.lFlag);
  if (!send(payload, lineNumber))
    return;
  nextCount();
  std::cout << channelProgressLine(counter, record.channel, record.frequency, record.pFlag,
                                   record.dFlag, record.lFlag)
            << std::endl;
  pause(channelPause);
}

void Loader::sendSearch(LineRecord &record, int32_t lineNumber) {
  if (!isSendable(record.firstFrequency, lineNumber) ||
      !isSendable(record.secondFrequency, lineNumber))
    return;
  record.firstFrequency.formatFixed(4);
  record.secondFrequency.formatFixed(4);
  dvl::DATA payload = searchPayload(record.bank, record.firstFrequency, record.secondFrequency);
  if (!send(payload, lineNumber))
    return;
  nextCount();
  std::cout << searchProgressLine(counter, record.bank, record.firstFrequency,
                                  record.secondFrequency)
            << std::endl;
  pause(searchPause);
}

bool Loader::send(dvl::DATA &payload, int32_t lineNumber) {
  // A longer payload would wrap the count byte around and reach the scanner
  // as a corrupt frame (a very long channel word, or a frequency such as
  // 1e300 written out in hundreds of digits).
  int32_t length = payload.length();
  if (length > largestPayload) {
    std::cerr << "Line " << lineNumber << " skipped: its frame would be " << length + envelopeBytes
              << " bytes, more than a frame can hold." << std::endl;
    return false;
  }
  writeFrame(port, payload);
  return true;
}

bool Loader::isSendable(dvl::Blob &frequency, int32_t lineNumber) {
  // Read on a copy: the record keeps the text as the file holds it.
  dvl::Value number(frequency);
  if (std::isfinite(number.asReal()))
    return true;
  std::cerr << "Line " << lineNumber << " skipped: its frequency is too large to send."
            << std::endl;
  return false;
}

void Loader::nextCount() {
  ++counter;
  counter.zeroFill(3);
}

void Loader::pause(double base) {
  // sleepSeconds never sleeps a negative time, however negative the extra
  // delay.
  dvl::Value seconds(pauseSeconds(extraDelay, base));
  sleepSeconds(seconds);
}

} // namespace

void loadList(HANDLE port, dvl::Value &list, dvl::Blob &extraDelay) {
  Loader loader(port, extraDelay);
  loader.run(list);
}

} // namespace scanfill
