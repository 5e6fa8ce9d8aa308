// What the program sends to the scanner: the four payload kinds, built from
// their raw headers with the text operations, and the pause after each data
// frame.
#ifndef SCANFILL_LINK_LOAD_PROTOCOL_H
#define SCANFILL_LINK_LOAD_PROTOCOL_H

#include "dvl/containers/data.h"

#include <cstdint>

namespace scanfill {

// The fixed payloads and the headers the data payloads start from.
dvl::DATA openingPayload(); // 01 01 00
dvl::DATA closingPayload(); // 02 01 00
dvl::DATA channelHeader();  // 10 00
dvl::DATA searchHeader();   // 32 00

// 10 00 "C" channel "^F" frequency ["^PS"] ["^DS"] ["^LS"]. The frequency
// is appended as given: the caller has brought it to four decimals.
dvl::DATA channelPayload(dvl::Blob &channel, dvl::Blob &frequency, bool p, bool d, bool l);
// 32 00 "J" bank "^W" first "^U" second.
dvl::DATA searchPayload(dvl::Blob &bank, dvl::Blob &first, dvl::Blob &second);

// Base pauses after a channel and a search frame, in seconds.
constexpr double channelPause = 0.055;
constexpr double searchPause = 0.075;

// The pause after a data frame in seconds, in double arithmetic step by
// step: extra delay (milliseconds, read as a number) / 1000, plus the base.
double pauseSeconds(dvl::Blob &extraDelay, double base);
// trunc(seconds * 1000.0) whole milliseconds; never negative.
uint32_t pauseMilliseconds(double seconds);
// Sleeps pauseMilliseconds(seconds) and returns the number 0.
dvl::Value sleepSeconds(dvl::Blob &seconds);

} // namespace scanfill

#endif
