// writeFrame on a pseudo-terminal: the bytes that reach the far end, and the
// failure when the far end has gone.
#include "app/enter_wait.h"
#include "child_process.h"
#include "frame_rows.h"
#include "link/load_protocol.h"
#include "link/serial_port.h"
#include "pty_device.h"

#include <gtest/gtest.h>

#include <iostream>
#include <regex>

namespace {

class WrittenFrame : public testing::TestWithParam<FrameRow> {};

TEST_P(WrittenFrame, ArrivesByteForByte) {
  PtyDevice pty;
  ASSERT_TRUE(pty.ok());
  PortMapping mapping("COM5", pty.slavePath());
  dvl::Value name("COM5");
  dvl::Value rate(9600);
  HANDLE port = scanfill::openPort(name, rate);

  scanfill::writeFrame(port, GetParam().payload());
  const std::vector<std::uint8_t> &wire = GetParam().wire;
  EXPECT_EQ(pty.read(wire.size()), wire);
  EXPECT_TRUE(pty.read(1, std::chrono::milliseconds(100)).empty()) << "bytes after the frame";
  EXPECT_TRUE(CloseHandle(port));
}

INSTANTIATE_TEST_SUITE_P(Frames, WrittenFrame, testing::ValuesIn(frameRows()),
                         [](const testing::TestParamInfo<FrameRow> &info) {
                           return std::string(info.param.label);
                         });

TEST(WriteFailure, ReportsTheErrorAndFlagsAndExitsWithoutWaiting) {
  PtyDevice pty;
  ASSERT_TRUE(pty.ok());
  PortMapping mapping("COM6", pty.slavePath());
  dvl::Value name("COM6");
  dvl::Value rate(9600);
  HANDLE port = scanfill::openPort(name, rate);
  pty.closeMaster();

  // Flagged, with a line waiting and input left open: writeFrame must not
  // wait for Enter all the same.
  ChildResult result = runInChild(
      [port] {
        scanfill::waitForEnterFlag() = true;
        scanfill::writeFrame(port, scanfill::openingPayload());
        std::cout << "writeFrame returned";
      },
      ChildInput{"\n", true});

  EXPECT_FALSE(result.timedOut);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_TRUE(std::regex_match(result.output, std::regex("Write Failure\\. Error: [1-9][0-9]*"
                                                         "  Error Flags: [0-9]+\n")))
      << result.output;
  CloseHandle(port);
}

} // namespace
