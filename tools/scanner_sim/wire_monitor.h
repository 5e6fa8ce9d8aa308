// Reads the scanner's end of the line while the command runs.
#ifndef SCANNER_SIM_WIRE_MONITOR_H
#define SCANNER_SIM_WIRE_MONITOR_H

#include "frame_decoder.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <sys/types.h>

namespace scanner_sim {

using ByteSink = std::function<void(const std::uint8_t *data, std::size_t size, Clock::time_point)>;

// Passes every byte that arrives at master to sink, stamped with its arrival
// time, until child has exited and the bytes it left in the line are read.
// Returns the child's wait status, or -1 when it cannot be had.
int monitorWire(int master, pid_t child, const ByteSink &sink);

} // namespace scanner_sim

#endif
