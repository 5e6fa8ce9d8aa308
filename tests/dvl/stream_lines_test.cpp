// Walking a file stream line by line as the loader does: selectFirstLine,
// then selectNextLine until isAtEnd, copying each line out.
#include "stream_test_files.h"

#include "dvl/containers/data.h"

#include <vector>

namespace dvl {
namespace {

// A helper walks a freshly opened stream and returns its lines, which the tests compare with
// tables written by hand. The helper copies a line before it moves on, and at the end it expects
// an empty caret at the total length, so each caller checks the end position as well. The
// remaining tests look at one selection step directly, at an empty file and at files that cannot
// be read.
class StreamLines : public StreamFiles {
protected:
  // The lines of the file, walked with the given piece size.
  std::vector<std::string> walk(const std::string &path, int32_t pieceSize) {
    Stream s(path.c_str(), pieceSize, 8192);
    std::vector<std::string> lines;
    s.selectFirstLine();
    while (!isAtEnd(s)) {
      DATA line;
      s.copySelectionTo(line);
      lines.push_back(textOf(line));
      s.selectNextLine();
      // The longest list of lines expected here has nine entries, so more than 1000 means that
      // selectNextLine no longer gets nearer to the end. The failure is not fatal: the loop stops
      // and the caret checks below still run.
      if (lines.size() > 1000) {
        ADD_FAILURE() << "the walk does not end";
        break;
      }
    }
    // After the last line: an empty caret at the logical length.
    EXPECT_EQ(s.selectionBegin(), s.totalLength());
    EXPECT_EQ(s.selectionEnd(), s.totalLength());
    return lines;
  }
};

using Lines = std::vector<std::string>;

TEST_F(StreamLines, EveryLineBreakFormAtEveryPieceBoundary) {
  struct Row {
    const char *name;
    std::string content;
    Lines lines;
  };
  // Two different break characters in a row form one break, two equal ones form two. In "A\n\r\nB"
  // the LF pairs with the CR, the second LF stands alone, and an empty line lies between A and B.
  // A break at the end of the text starts no further line.
  const std::vector<Row> rows = {
      {"CR LF", "A\r\nB", {"A", "B"}},
      {"LF", "A\nB", {"A", "B"}},
      {"CR", "A\rB", {"A", "B"}},
      {"LF CR", "A\n\rB", {"A", "B"}},
      {"CR CR", "A\r\rB", {"A", "", "B"}},
      {"LF LF", "A\n\nB", {"A", "", "B"}},
      {"CR LF CR LF", "A\r\n\r\nB", {"A", "", "B"}},
      {"LF CR LF", "A\n\r\nB", {"A", "", "B"}},
      {"final LF", "A\n", {"A"}},
      {"final CR LF", "one\r\ntwo\r\n", {"one", "two"}},
      {"final CR", "one\rtwo\r", {"one", "two"}},
      {"no final line end", "first line\nsecond", {"first line", "second"}},
      {"mixture",
       "ab\r\ncd\ref\ngh\n\rij\r\rkl\n\nmn",
       {"ab", "cd", "ef", "gh", "ij", "", "kl", "", "mn"}},
      {"leading breaks", "\r\n\nX", {"", "", "X"}},
      {"only a break", "\r\n", {""}},
      {"two breaks", "\n\n", {"", ""}},
      {"no line break", "single", {"single"}},
  };
  int index = 0;
  for (const Row &row : rows) {
    std::string path = pathOf("lines" + std::to_string(index++) + ".txt");
    writeFile(path, row.content);
    for (int32_t pieceSize = 1; pieceSize <= 8; ++pieceSize)
      EXPECT_EQ(walk(path, pieceSize), row.lines) << row.name << ", piece size " << pieceSize;
  }
}

TEST_F(StreamLines, SelectNextLineBreakSelectsAPairSplitBetweenPieces) {
  std::string path = pathOf("split.txt");
  writeFile(path, "abc\r\ndef");
  // With a piece size of 4 the CR ends the first piece, the LF begins the
  // second.
  Stream s(path.c_str(), 4, 8192);
  s.caretToStart();
  // The first piece is "abc" and the CR. The break is [3, 5) only if the scan looks into the next
  // piece before it takes the CR as a break of its own.
  s.selectNextLineBreak();
  EXPECT_EQ(s.selectionBegin(), 3);
  EXPECT_EQ(s.selectionEnd(), 5);
}

TEST_F(StreamLines, ALineLongerThanAPieceIsCopiedWhole) {
  // The letters repeat every 26 bytes, and neither 7 nor 64 is a multiple of 26, so a piece copied
  // from the wrong neighbouring place changes the text.
  std::string longLine(5000, 'x');
  for (size_t i = 0; i < longLine.size(); ++i)
    longLine[i] = char('a' + i % 26);
  std::string path = pathOf("long.txt");
  writeFile(path, "short\r\n" + longLine + "\r\nend");
  EXPECT_EQ(walk(path, 7), (Lines{"short", longLine, "end"}));
  EXPECT_EQ(walk(path, 64), (Lines{"short", longLine, "end"}));
}

TEST_F(StreamLines, AnEmptyFileHasNoLine) {
  std::string path = pathOf("empty.txt");
  writeFile(path, "");
  Stream s(path.c_str(), 8, 8192);
  EXPECT_TRUE(s.isReadable());
  s.selectFirstLine();
  EXPECT_EQ(s.selectionBegin(), 0);
  EXPECT_EQ(s.selectionEnd(), 0);
  EXPECT_TRUE(isAtEnd(s));
}

TEST_F(StreamLines, FilesThatCannotBeReadReadAsEmpty) {
  struct Row {
    const char *name;
    bool unreadable; // exists, but reading it is refused
  };
  const Row rows[] = {{"missing file", false}, {"unreadable file", true}};
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    std::string path = pathOf(std::string(row.name) + ".txt");
    if (row.unreadable) {
#ifdef _WIN32
      continue; // Windows has no permission bits that deny the owner
#else
      // The skip leaves the whole test, not just this row. The missing file stands first in the
      // table and has been checked by then.
      if (runningAsRoot()) {
        GTEST_SKIP() << "root reads files whatever their permission bits";
      }
      writeFile(path, "secret\n");
      fs::permissions(path, fs::perms::none);
#endif
    }
    Stream s(path.c_str(), 8, 8192);
    EXPECT_FALSE(s.isReadable());
    EXPECT_FALSE(s.isWritable());
    std::string failure = failureOf([&] {
      EXPECT_EQ(s.totalLength(), 0);
      EXPECT_TRUE(s.isEmpty());
      EXPECT_FALSE(s.startReading());
      EXPECT_EQ(walk(path, 8), Lines{});
      Value copy = s.copySelection();
      EXPECT_EQ(textOf(copy), "");
    });
    EXPECT_EQ(failure, "");
    EXPECT_FALSE(s.isOpen());
  }
}

} // namespace
} // namespace dvl
