// When a stream's pending edits reach the file, and how: the commit
// threshold, the "(new)" file and its replacement of the old one, the store
// of an assigned value, and what a failed replacement leaves behind.
#include "stream_test_files.h"

#include <cerrno>
#include <cstdio>
#include <functional>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace dvl {
namespace {

// Adds nothing to StreamFiles; it gives these tests a suite name of their own.
class StreamCommit : public StreamFiles {};

// The threshold is measured on the change in length, in both directions. The insertion grows the
// file from 10 to 8202 bytes and the deletion shrinks it from 10000 to 1808; both are exactly 8192
// away and stay pending. The next byte makes it 8193 and forces the commit.
TEST_F(StreamCommit, EditsStayPendingUpToTheThresholdAndFlushOneByteBeyond) {
  struct Row {
    const char *name;
    std::string initial;
    int32_t begin, end; // the range replaced first
    std::string text;   // by this text
  };
  const std::string tenThousand(10000, 'd');
  const Row rows[] = {
      {"insertion of 8192 bytes", "0123456789", 5, 5, std::string(8192, 'x')},
      {"deletion of 8192 bytes", tenThousand, 100, 100 + 8192, ""},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    std::string path = pathOf("threshold.txt");
    writeFile(path, row.initial);
    Stream s(path.c_str(), 8192, 8192);
    std::string expected = row.initial;
    // A plain string follows the same edits and serves as the reference for the stream and the
    // file.
    expected.replace(size_t(row.begin), size_t(row.end - row.begin), row.text);

    s.setCaret(row.begin);
    s.extendTo(row.end);
    Value text(row.text.c_str());
    text.tag = Text;
    s.replaceSelection(text);
    EXPECT_EQ(s.pendingEditCount(), 1);
    EXPECT_EQ(readFile(path), row.initial) << "8192 bytes away must stay pending";
    // The stream already shows the edited content although the file still holds the old one.
    EXPECT_EQ(contentOf(s), expected);

    // One more byte in the same direction.
    bool grows = row.text.size() > size_t(row.end - row.begin);
    // True for the insertion, 8192 > 0, and false for the deletion, 0 > 8192. Going the other way
    // would bring the length back under the threshold.
    if (grows) {
      // Needs no new caret: the replacement left it right behind the inserted text, at 5 + 8192.
      s.insertChar('y');
      expected.insert(size_t(row.begin) + row.text.size(), "y");
    } else {
      s.setCaret(row.begin);
      s.extendTo(row.begin + 1);
      Value empty("");
      s.replaceSelection(empty);
      expected.erase(size_t(row.begin), 1);
    }
    EXPECT_EQ(s.pendingEditCount(), 0);
    EXPECT_EQ(readFile(path), expected) << "8193 bytes away must be written out";
    EXPECT_FALSE(exists(path + "(new)"));
    EXPECT_EQ(contentOf(s), expected);
  }
}

// The 8 inserted bytes are far below the threshold, so the end of the inner block is what writes
// them. The file can be checked only after that block.
TEST_F(StreamCommit, DestructionWritesPendingEditsThroughTheNewFile) {
  std::string path = pathOf("list.txt");
  writeFile(path, "first\r\nthird\r\n");
#ifndef _WIN32
  struct stat before {};
  ASSERT_EQ(stat(path.c_str(), &before), 0);
#endif
  {
    Stream s(path.c_str(), 4, 8192);
    // Position 7 lies just behind "first" and its two line break characters.
    s.setCaret(7);
    s.insertText("second\r\n");
    EXPECT_EQ(s.pendingEditCount(), 1);
    EXPECT_EQ(readFile(path), "first\r\nthird\r\n");
  }
  EXPECT_EQ(readFile(path), "first\r\nsecond\r\nthird\r\n");
  EXPECT_FALSE(exists(path + "(new)"));
#ifndef _WIN32
  // Another file took the name: the content was not written into the old
  // one in place.
  struct stat after {};
  ASSERT_EQ(stat(path.c_str(), &after), 0);
  EXPECT_NE(before.st_ino, after.st_ino);
#endif
}

// The failed flush must lose nothing: the edit stays pending, the stream still reads as edited and
// the file is untouched. Once the obstacle is gone, a second flush writes the same edit.
TEST_F(StreamCommit, AFlushThatCannotOpenTheNewFileKeepsTheEditsPending) {
  std::string path = pathOf("list.txt");
  writeFile(path, "abc");
  Stream s(path.c_str(), 4, 8192);
  s.setCaret(1);
  s.insertText("XY");
  // A directory stands where the "(new)" file would go.
  fs::create_directory(path + "(new)");
  std::string failure = failureOf([&] { s.flush(); });
  // The name in the message is compared with what the stream reports, which need not be spelled
  // like path.
  Value name = s.fileName();
  EXPECT_NE(failure.find("," + textOf(name) + ",STREAM open"), std::string::npos) << failure;
  EXPECT_EQ(s.pendingEditCount(), 1);
  EXPECT_EQ(contentOf(s), "aXYbc");
  EXPECT_EQ(readFile(path), "abc");

  fs::remove(path + "(new)");
  s.flush();
  EXPECT_EQ(readFile(path), "aXYbc");
}

TEST_F(StreamCommit, AFailedReplacementLeavesBothFilesInPlace) {
  std::string path = pathOf("list.txt");
  writeFile(path, "original");
  Stream s(path.c_str(), 4, 8192);
  s.setCaret(0);
  s.insertText("new ");
  // Without a pending edit the flush would have nothing to write and the failure under test could
  // not occur.
  ASSERT_EQ(s.pendingEditCount(), 1);

  // Where the original content is found afterwards: still under path on Windows, under the moved
  // name elsewhere.
  std::string originalAt = path;
#ifdef _WIN32
  // Windows replaces no file that another handle holds without sharing its
  // deletion.
  std::FILE *holder = std::fopen(path.c_str(), "rb");
  ASSERT_NE(holder, nullptr);
#else
  // The stream's open file moves aside and a non-empty directory takes its
  // name: rename cannot put a file over it.
  originalAt = path + ".moved";
  fs::rename(path, originalAt);
  fs::create_directory(path);
  writeFile(path + "/keep", "x");
#endif
  std::string failure = failureOf([&] { s.flush(); });
#ifdef _WIN32
  std::fclose(holder);
#endif
  // The message says write, not open: the "(new)" file was completed and only taking over the name
  // failed, so both versions remain on disk.
  EXPECT_NE(failure.find(",STREAM write"), std::string::npos) << failure;
  EXPECT_EQ(readFile(originalAt), "original");
  EXPECT_EQ(readFile(path + "(new)"), "new original");
}

// Each insertion commits, and the caret must survive that. After "a" at 3 it stands at 4, so "b"
// and "c" follow directly; a caret lost in the flush would scatter the letters.
TEST_F(StreamCommit, AFlushKeepsTheCaretWhereTheNextInsertionGoes) {
  std::string path = pathOf("caret.txt");
  writeFile(path, "0123456789");
  // A threshold of 0 commits every insertion at once.
  Stream s(path.c_str(), 4, 0);
  s.setCaret(3);
  s.insertText("a");
  EXPECT_EQ(s.pendingEditCount(), 0);
  EXPECT_EQ(s.selectionBegin(), 4);
  EXPECT_EQ(s.selectionEnd(), 4);
  s.insertText("b");
  s.insertText("c");
  EXPECT_EQ(readFile(path), "012abc3456789");
}

// There is no file to read at first, and the missing directories are made when the content is
// written. The second insertion follows the first without placing the caret.
TEST_F(StreamCommit, WritingAFreshStreamCreatesItsDirectories) {
  std::string path = pathOf("missing/deeper/still/list.txt");
  {
    Stream s(path.c_str(), 8, 8192);
    EXPECT_FALSE(s.isReadable());
    s.insertText("one\r\n");
    s.insertText("two\r\n");
  }
  EXPECT_EQ(readFile(path), "one\r\ntwo\r\n");
}

TEST_F(StreamCommit, AssigningAValueReplacesTheWholeFile) {
  struct Row {
    const char *name;
    // The string is the path of a second file, which only the row that assigns another stream
    // uses.
    std::function<void(Stream &, const std::string &)> assign;
    std::string expected;
  };
  const std::vector<Row> rows = {
      {"a text value",
       [](Stream &s, const std::string &) {
         Value v("replaced");
         s = v;
       },
       "replaced"},
      {"a number", [](Stream &s, const std::string &) { s = 42; }, "42"},
      {"a C string", [](Stream &s, const std::string &) { s = "short"; }, "short"},
      {"another stream",
       [](Stream &s, const std::string &other) {
         writeFile(other, "from the other file, longer than one piece");
         Stream source(other.c_str(), 5, 8192);
         s = source;
       },
       "from the other file, longer than one piece"},
      {"its own selection",
       [](Stream &s, const std::string &) {
         // The content at this point is "pending the content...", so 4 to 9 is "ing t". The range
         // spans the pending insertion and the file's own text, and it must be read before the
         // store replaces both.
         s.setCaret(4);
         s.extendTo(9);
         s.copySelectionTo(s);
       },
       "ing t"},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    std::string path = pathOf("assigned.txt");
    writeFile(path, "the content of the file before the assignment");
    {
      Stream s(path.c_str(), 3, 8192);
      // Pending edits are dropped by the store.
      s.setCaret(0);
      s.insertText("pending ");
      row.assign(s, pathOf("other.txt"));
      EXPECT_EQ(s.pendingEditCount(), 0);
      EXPECT_EQ(readFile(path), row.expected);
      EXPECT_EQ(contentOf(s), row.expected);
    }
    // Checked again after destruction, which must not write the dropped edit.
    EXPECT_EQ(readFile(path), row.expected);
  }
}

// The second look after the block matters: a pending "x" written by the destructor would bring the
// deleted file back.
TEST_F(StreamCommit, ClearDeletesTheFileAndDropsTheEdits) {
  std::string path = pathOf("cleared.txt");
  writeFile(path, "abc");
  {
    Stream s(path.c_str(), 8, 8192);
    s.setCaret(1);
    s.insertText("x");
    s.clear();
    EXPECT_FALSE(exists(path));
    EXPECT_EQ(s.totalLength(), 0);
  }
  EXPECT_FALSE(exists(path));
  EXPECT_FALSE(exists(path + "(new)"));
}

} // namespace
} // namespace dvl
