// The clock value: refreshed to the current time whenever it is read.
#include "dvl/io/clock_value.h"

#include <chrono>

namespace dvl {

bool ClockValue::startReading() {
  using namespace std::chrono;
  auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  // Whole seconds plus the milliseconds, added as doubles.
  double seconds = static_cast<double>(ms / 1000) + static_cast<double>(ms % 1000) * 0.001;
  assignResetting(seconds);
  return false;
}

} // namespace dvl
