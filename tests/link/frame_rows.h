// Payloads and the exact bytes they go out as on the wire: the frames of a
// load, and the count and checksum edges. Shared by the envelope test and
// the test that reads the wire of a real port.
#ifndef SCANFILL_TESTS_LINK_FRAME_ROWS_H
#define SCANFILL_TESTS_LINK_FRAME_ROWS_H

#include "dvl/containers/data.h"

#include <cstdint>
#include <ostream>
#include <vector>

struct FrameRow {
  const char *label;
  dvl::DATA (*payload)();
  std::vector<std::uint8_t> wire;
};

inline void PrintTo(const FrameRow &row, std::ostream *out) {
  *out << row.label;
}

const std::vector<FrameRow> &frameRows();

#endif
