// The envelope: start byte, count, payload, checksum, for the frames of a
// load and at the edges where the count byte wraps.
#include "frame_rows.h"
#include "link/frame_envelope.h"

#include <gtest/gtest.h>

namespace {

class FrameEnvelope : public testing::TestWithParam<FrameRow> {};

TEST_P(FrameEnvelope, GivesTheWireBytes) {
  dvl::DATA payload = GetParam().payload();
  std::vector<unsigned char> frame = scanfill::frameBytes(payload);
  EXPECT_EQ(std::vector<std::uint8_t>(frame.begin(), frame.end()), GetParam().wire);
}

INSTANTIATE_TEST_SUITE_P(Frames, FrameEnvelope, testing::ValuesIn(frameRows()),
                         [](const testing::TestParamInfo<FrameRow> &info) {
                           return std::string(info.param.label);
                         });

} // namespace
