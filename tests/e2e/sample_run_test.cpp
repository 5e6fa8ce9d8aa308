// A complete load as a user runs it: port and file on the command line, two
// channel lines and a search line, every byte on the wire checked.
#include "scanfill_e2e.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST_F(ScanfillE2E, SampleRunLoadsTwoChannelsAndASearchRange) {
  directory.write("scan.txt", "5 146.52\r\n12 162.55 pdl\r\nS1 144.0 148.0\r\n");
  Outcome outcome = run({"1", "scan.txt"});

  EXPECT_EQ(outcome.process.exitCode, 0);
  EXPECT_EQ(outcome.process.err, "");
  EXPECT_EQ(outcome.lines(), (std::vector<std::string>{
                                 banner(),
                                 "Port opened: COM1",
                                 "File opened: " + directory.path() + "/scan.txt",
                                 "Begin Load.",
                                 "Snd002:  5 146.5200 D",
                                 "Snd003: 12 162.5500 D L P",
                                 "Snd004:S01 144.0000 148.0000",
                                 "End Load.",
                             }));
  EXPECT_EQ(outcome.process.out.back(), '\n') << "nothing after End Load.: no Enter wait";

  // In these frames the byte after 0x81 counts everything behind it, payload and checksum, and the
  // checksum brings the sum from the length byte on to a multiple of 256. For the opening frame
  // the length is 3 + 1 = 4 and 4 + 1 + 1 + 0 = 6, so the last byte is 0x100 - 6 = 0xFA. Channel
  // 12 travels as C12^F162.5500^PS^DS^LS: its flags go out as P, D, L although the console prints
  // D L P.
  const std::vector<Bytes> expected = {
      {0x81, 0x04, 0x01, 0x01, 0x00, 0xFA},
      {0x81, 0x12, 0x10, 0x00, 0x43, 0x35, 0x5E, 0x46, 0x31, 0x34,
       0x36, 0x2E, 0x35, 0x32, 0x30, 0x30, 0x5E, 0x44, 0x53, 0x3D},
      {0x81, 0x19, 0x10, 0x00, 0x43, 0x31, 0x32, 0x5E, 0x46, 0x31, 0x36, 0x32, 0x2E, 0x35,
       0x35, 0x30, 0x30, 0x5E, 0x50, 0x53, 0x5E, 0x44, 0x53, 0x5E, 0x4C, 0x53, 0x09},
      {0x81, 0x19, 0x32, 0x00, 0x4A, 0x31, 0x5E, 0x57, 0x31, 0x34, 0x34, 0x2E, 0x30, 0x30,
       0x30, 0x30, 0x5E, 0x55, 0x31, 0x34, 0x38, 0x2E, 0x30, 0x30, 0x30, 0x30, 0xC0},
      {0x81, 0x04, 0x02, 0x01, 0x00, 0xF9},
  };
  // A wrong count has to stop the test here, because the loop indexes the received frames up to
  // the expected size.
  ASSERT_EQ(outcome.frames.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(hexOf(outcome.frames[i].bytes), hexOf(expected[i])) << "frame " << i;
}

} // namespace
