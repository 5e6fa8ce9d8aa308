// The load itself: an opening frame, one frame per channel or search line of
// the list with a progress line and a pause after each, a closing frame,
// then the port is closed.
#ifndef SCANFILL_APP_LOAD_SEQUENCE_H
#define SCANFILL_APP_LOAD_SEQUENCE_H

#include "dvl/core/value.h"

#include <windows.h>

namespace scanfill {

// The most payload bytes a frame can carry: its count byte holds the
// payload's length plus one.
constexpr int32_t largestPayload = 254;

// Loads every usable line of list (walked line by line; a file stream or any
// value) into the scanner on port, pausing 55 ms after a channel frame and
// 75 ms after a search frame, each plus extraDelay milliseconds; from the
// first frame to the last the system timer ticks every millisecond, so that
// no pause outlasts its time by a coarse tick. A line whose payload would
// not fit a frame is not sent: it is named on standard error and the load
// goes on. Ends with "End Load." and the Enter wait when flagged; the port
// is closed.
void loadList(HANDLE port, dvl::Value &list, dvl::Blob &extraDelay);

} // namespace scanfill

#endif
