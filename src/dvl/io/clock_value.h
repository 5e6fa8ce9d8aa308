// ClockValue: a Value that reads as the current time, in seconds since
// 1970-01-01 00:00 UTC with milliseconds, each time it is used.
#ifndef DVL_IO_CLOCK_VALUE_H
#define DVL_IO_CLOCK_VALUE_H

#include "dvl/core/value.h"

namespace dvl {

class ClockValue : public Value {
public:
  bool startReading() override;
};

// The process-wide clock value.
ClockValue &clockValue();

} // namespace dvl

#endif
