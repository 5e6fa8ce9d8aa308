// ArgList: the process arguments as children keyed 0, 1, 2 ... as numbers,
// walked the way the entry point walks them.
#include "dvl/containers/arg_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dvl {
namespace {

std::string textOf(DATA &node) {
  // The size is read after textData() has returned, so a change that call makes to the content is
  // counted. Taking the length from size also keeps zero bytes.
  const char *text = reinterpret_cast<const char *>(node.textData());
  return std::string(text, node.size);
}

// The entry point's scan: look child 1 up, drop the handle, then read the
// current child and advance until the null node comes back.
std::vector<std::string> scanWords(ArgList &args) {
  std::vector<std::string> words;
  // The returned handle is dropped because at(1) is called for its side effect of making child 1
  // current. Starting at 1 skips the program path under key 0.
  args.at(1);
  // Both helpers return references, so the end shows as a node that is not writable, never as a
  // null pointer.
  for (DATA *word = &current(args); word->isWritable(); word = &advance(args))
    words.push_back(textOf(*word));
  return words;
}

TEST(ArgList, VisitsWordsInCommandLineOrder) {
  const char *argv[] = {"scanfill", "w1", "w2", "w3", "w4", "w5", "w6", "w7", "w8", "w9", "w10"};
  ArgList args(11, argv);
  EXPECT_EQ(args.count(), 11);
  EXPECT_EQ(scanWords(args), (std::vector<std::string>{"w1", "w2", "w3", "w4", "w5", "w6", "w7",
                                                       "w8", "w9", "w10"}));
  for (int i = 0; i < 11; ++i) {
    // Child 0 is the program path: it is stored and counted like the words, and only the scan
    // leaves it out.
    DATA &child = args.at(i).get();
    EXPECT_EQ(child.key.tag, Real) << i;
    EXPECT_EQ(child.key.asReal(), i);
    EXPECT_EQ(child.tag, Text) << i;
    EXPECT_EQ(child.selBegin, -1);
    EXPECT_EQ(child.selEnd, -1);
    EXPECT_EQ(child.indexOf(), i);
  }
}

TEST(ArgList, OneWordIsCurrentThenTheNullNode) {
  const char *argv[] = {"scanfill", "COM3 file.txt"};
  ArgList args(2, argv);
  args.at(1);
  DATA &word = current(args);
  ASSERT_TRUE(word.isWritable());
  EXPECT_EQ(textOf(word), "COM3 file.txt") << "a quoted word with blanks stays one word";
  // The addresses are compared: stepping past the last child gives the one shared null node, not
  // merely some empty node.
  EXPECT_EQ(&advance(args), &nullNode());
  EXPECT_FALSE(current(args).isWritable());
}

TEST(ArgList, WithoutWordsNothingIsCurrent) {
  struct Row {
    const char *name;
    int argc;
    int expectedCount;
  };
  const char *argv[] = {"scanfill"};
  // An argc of -1 must count as 0. In all three rows child 1 is missing, so at(1) has to leave
  // currentChild null.
  const Row rows[] = {
      {"program path only", 1, 1}, {"no arguments at all", 0, 0}, {"negative count", -1, 0}};
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    ArgList args(row.argc, argv);
    EXPECT_EQ(args.count(), row.expectedCount);
    EXPECT_TRUE(scanWords(args).empty());
    EXPECT_EQ(args.currentChild, nullptr);
  }
}

TEST(ArgList, NullWordKeepsItsPlace) {
  const char *argv[] = {"scanfill", nullptr, "after"};
  ArgList args(3, argv);
  EXPECT_EQ(args.count(), 3);
  // A null argv entry becomes an empty child instead of being skipped, so "after" stays under key
  // 2.
  EXPECT_TRUE(args.at(1).get().isEmpty());
  EXPECT_EQ(textOf(args.at(2).get()), "after");
}

} // namespace
} // namespace dvl
