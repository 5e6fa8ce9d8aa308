// Which way a replacement takes to the file: straight into it, into the
// pending edits, or through a rewrite, and the sources that must not be read
// while the same file is written.
#include "stream_test_files.h"

#include "dvl/containers/data.h"
#include "dvl/io/stream_selection.h"

#include <vector>

namespace dvl {
namespace {

class StreamReplace : public StreamFiles {};

TEST_F(StreamReplace, AppendsAndSameSizeOverwritesGoStraightIntoTheFile) {
  struct Row {
    const char *name;
    int32_t begin, end; // -1: unset
    const char *text;
    bool pending;
    const char *content;
  };
  const Row rows[] = {
      {"append with no selection", -1, -1, "XYZ", false, "0123456789XYZ"},
      {"append at a caret at the end", 10, 10, "XYZ", false, "0123456789XYZ"},
      {"overwrite of the same size", 2, 5, "abc", false, "01abc56789"},
      {"insertion", 2, 2, "abc", true, "01abc23456789"},
      {"shorter replacement", 2, 5, "a", true, "01a56789"},
      {"deletion", 0, 4, "", true, "456789"},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    std::string path = pathOf("target.txt");
    writeFile(path, "0123456789");
    Stream s(path.c_str(), 4, 8192);
    s.selBegin = row.begin;
    s.selEnd = row.end;
    Value text(row.text);
    s.replaceSelection(text);
    EXPECT_EQ(s.pendingEditCount(), row.pending ? 1 : 0);
    EXPECT_EQ(readFile(path), row.pending ? "0123456789" : row.content);
    EXPECT_EQ(contentOf(s), row.content);
    int32_t caret = (row.begin < 0 ? 10 : row.begin) + int32_t(std::string(row.text).size());
    EXPECT_EQ(s.selectionBegin(), caret);
    EXPECT_EQ(s.selectionEnd(), caret);
  }
}

TEST_F(StreamReplace, ASourceOnTheSameFileIsReadBeforeTheFileIsReplaced) {
  // Large enough that the writes reach the disk while the source still
  // reads it, with pieces much smaller than the file.
  std::string original;
  for (int i = 0; i < 30000; ++i)
    original += char('a' + i % 23);
  std::string path = pathOf("same.txt");
  writeFile(path, original);

  Stream source(path.c_str(), 1000, 1 << 20);
  // The source's own content: 5000 bytes inserted in front, as many taken
  // from the end, so that its length is the file's.
  source.setCaret(0);
  source.insertText(std::string(5000, '#').c_str());
  source.setCaret(source.totalLength() - 5000);
  source.extendToEnd();
  Value nothing("");
  source.replaceSelection(nothing);
  std::string expected = std::string(5000, '#') + original.substr(0, original.size() - 5000);
  ASSERT_EQ(contentOf(source), expected);
  ASSERT_EQ(source.totalLength(), int32_t(original.size()));

  {
    Stream target(path.c_str(), 1000, 1 << 20);
    target.selectAll();
    target.replaceSelection(source);
    EXPECT_EQ(contentOf(target), expected);
  }
  EXPECT_EQ(readFile(path), expected);
  // The source let go of the old file; it reads the new one now.
  EXPECT_EQ(source.pendingEditCount(), 0);
  EXPECT_EQ(contentOf(source), expected);
}

TEST_F(StreamReplace, AStreamInsertedIntoItselfDoublesItsContent) {
  std::string path = pathOf("self.txt");
  writeFile(path, "abcdefghij");
  {
    Stream s(path.c_str(), 3, 8192);
    s.setCaret(5);
    s.replaceSelection(s);
    EXPECT_EQ(contentOf(s), "abcdeabcdefghijfghij");
    EXPECT_EQ(s.selectionBegin(), 15);
    EXPECT_EQ(s.selectionEnd(), 15);
    // A view of another part of itself.
    s.setCaret(0);
    s.extendTo(3);
    StreamSelection view(s);
    s.caretToEnd();
    s.replaceSelection(view);
    EXPECT_EQ(contentOf(s), "abcdeabcdefghijfghijabc");
    // Appended to itself, across several pieces.
    s.caretToEnd();
    s.replaceSelection(s);
  }
  EXPECT_EQ(readFile(path), "abcdeabcdefghijfghijabcabcdeabcdefghijfghijabc");
}

TEST_F(StreamReplace, AnUnnamedStreamKeepsItsContentInATemporaryFile) {
  Stream s("", 4, 3);
  EXPECT_FALSE(s.isReadable());
  EXPECT_TRUE(s.isEmpty());
  s.insertText("hello world");
  EXPECT_TRUE(s.isReadable());
  s.setCaret(5);
  s.insertText(",");
  s.setCaret(0);
  s.extendTo(1);
  s.insertText("J");
  // Past the threshold: committed into a new temporary file, still open.
  s.setCaret(6);
  s.insertText(" big");
  EXPECT_EQ(s.pendingEditCount(), 0);
  EXPECT_TRUE(s.isOpen());
  EXPECT_EQ(contentOf(s), "Jello, big world");
  s.selectFirstLine();
  Value line = s.copySelection();
  EXPECT_EQ(textOf(line), "Jello, big world");
}

TEST_F(StreamReplace, ACopiedSelectionIsTheSelectedBytesOnly) {
  std::string path = pathOf("copy.txt");
  std::string content;
  for (int i = 0; i < 200; ++i)
    content += char('A' + i % 26);
  writeFile(path, content);
  struct Row {
    const char *name;
    int32_t begin, end;
    std::string expected;
  };
  const Row rows[] = {
      {"unset: everything", -1, -1, content},
      {"unset end: to the end", 150, -1, content.substr(150)},
      {"unset begin: from 0", -1, 40, content.substr(0, 40)},
      {"inside one piece", 3, 7, content.substr(3, 4)},
      {"across pieces, over 32 bytes", 10, 90, content.substr(10, 80)},
      {"empty", 50, 50, ""},
  };
  Stream s(path.c_str(), 16, 8192);
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    s.selBegin = row.begin;
    s.selEnd = row.end;
    Value copy = s.copySelection();
    EXPECT_EQ(textOf(copy), row.expected);
    EXPECT_EQ(copy.tag, Text);
    DATA target;
    target.setCaret(0);
    s.copySelectionTo(target);
    EXPECT_EQ(textOf(target), row.expected);
    EXPECT_EQ(s.selectionLength(), int32_t(row.expected.size()));
    // The selection is only read.
    EXPECT_EQ(s.selectionBegin(), row.begin);
    EXPECT_EQ(s.selectionEnd(), row.end);
  }
}

} // namespace
} // namespace dvl
