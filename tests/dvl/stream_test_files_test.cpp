// The files of the stream tests belong to one test run: two runs side by
// side (the suite of two build trees, or ctest -j over them) must not write
// into, or remove, each other's directory.
#include "stream_test_files.h"

namespace dvl {
namespace {

class StreamTestFiles : public StreamFiles {};

TEST_F(StreamTestFiles, TheDirectoryIsThisProcesssOwn) {
  std::string leaf = dir.filename().string();
  EXPECT_NE(leaf.find("-" + std::to_string(processId()) + "-"), std::string::npos) << leaf;
  EXPECT_TRUE(fs::is_directory(dir));
}

} // namespace
} // namespace dvl
