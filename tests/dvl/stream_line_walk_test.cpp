// The line walk of the loader (selectFirstLine, then copySelectionTo and
// selectNextLine until isAtEnd) on a file stream against the same walk on a
// plain value: random texts of short and long lines with every kind of line
// break, every piece size from 1 up, and replacements between the steps
// that leave edits pending or rewrite the file. The stream answers most
// steps from the line break it found last and from the piece it holds, so
// every step compares the selection and the copied line.
#include "stream_test_files.h"

#include "dvl/containers/data.h"

#include <algorithm>
#include <random>
#include <vector>

namespace dvl {
namespace {

class StreamLineWalk : public StreamFiles {};

// Lines of 0 to maxLine letters, ended by CR LF, LF, CR or LF CR.
std::string randomLines(std::mt19937 &rng, int lines, int maxLine) {
  static const char *const breaks[] = {"\r\n", "\n", "\r", "\n\r"};
  std::uniform_int_distribution<int> length(0, maxLine);
  std::uniform_int_distribution<int> kind(0, 3);
  std::uniform_int_distribution<int> letter('a', 'z');
  std::string t;
  for (int i = 0; i < lines; ++i) {
    t.append(size_t(length(rng)), char(letter(rng)));
    t += breaks[kind(rng)];
  }
  if (std::uniform_int_distribution<int>(0, 1)(rng) == 1)
    t.append(size_t(length(rng)), 'q'); // a last line without a break
  return t;
}

struct Walk {
  Stream &s;
  Value &model;
  std::string trail;

  void expectSame() {
    ASSERT_EQ(s.selectionBegin(), model.selBegin) << trail;
    ASSERT_EQ(s.selectionEnd(), model.selEnd) << trail;
    DATA line;
    Value expected;
    s.copySelectionTo(line);
    model.copySelectionTo(expected);
    ASSERT_EQ(textOf(line), textOf(expected)) << trail;
    ASSERT_EQ(line.tag, int32_t(Text)) << trail;
    ASSERT_EQ(isAtEnd(s), isAtEnd(model)) << trail;
  }
};

TEST_F(StreamLineWalk, EveryStepMatchesAPlainValueAtEveryPieceSize) {
  std::mt19937 rng(2024);
  for (int sequence = 0; sequence < 40; ++sequence) {
    std::string text = randomLines(rng, 12, sequence % 2 == 0 ? 6 : 40);
    std::string path = pathOf("walk.txt");
    writeFile(path, text);
    for (int32_t pieceSize : {1, 2, 3, 5, 8, 16, 31, 33, 64, 8192}) {
      SCOPED_TRACE("sequence " + std::to_string(sequence) + ", piece size " +
                   std::to_string(pieceSize));
      Stream s(path.c_str(), pieceSize, 8192);
      Value model(text.c_str());
      Walk walk{s, model, ""};
      s.selectFirstLine(), model.selectFirstLine();
      walk.expectSame();
      for (int step = 0; step < 40 && !isAtEnd(model); ++step) {
        s.selectNextLine(), model.selectNextLine();
        walk.expectSame();
        if (HasFatalFailure())
          return;
      }
      ASSERT_TRUE(isAtEnd(s));
      // Past the end the walk stays there.
      s.selectNextLine(), model.selectNextLine();
      walk.expectSame();
    }
  }
}

TEST_F(StreamLineWalk, ReplacementsBetweenTheStepsAreSeenByTheNextStep) {
  struct Config {
    const char *name;
    int32_t pieceSize;
    int32_t threshold; // small: rewrites; large: edits stay pending
  };
  const Config configs[] = {
      {"pieces of 4, edits pending", 4, 100000},
      {"pieces of 7, rewritten often", 7, 3},
      {"pieces of 8192, edits pending", 8192, 100000},
  };
  for (const Config &config : configs) {
    for (int sequence = 0; sequence < 30; ++sequence) {
      SCOPED_TRACE(std::string(config.name) + ", sequence " + std::to_string(sequence));
      std::mt19937 rng(unsigned(77 + sequence));
      std::string text = randomLines(rng, 10, 12);
      std::string path = pathOf("edited.txt");
      writeFile(path, text);
      Stream s(path.c_str(), config.pieceSize, config.threshold);
      Value model(text.c_str());
      model.tag = Text;
      Walk walk{s, model, ""};
      s.selectFirstLine(), model.selectFirstLine();
      walk.expectSame();
      for (int step = 0; step < 30 && !HasFatalFailure(); ++step) {
        std::uniform_int_distribution<int> pick(0, 3);
        if (pick(rng) == 0) {
          // Replace a random range, near the selection or anywhere, with
          // text that may hold line breaks; then go back to the walk.
          std::uniform_int_distribution<int32_t> at(0, int32_t(model.size));
          int32_t a = at(rng);
          int32_t b = at(rng);
          if (a > b)
            std::swap(a, b);
          std::string inserted = randomLines(rng, 1, 3);
          walk.trail += " replace [" + std::to_string(a) + "," + std::to_string(b) + ")";
          s.selBegin = model.selBegin = a;
          s.selEnd = model.selEnd = b;
          Value x(inserted.c_str());
          Value y(inserted.c_str());
          s.replaceSelection(x);
          model.replaceSelection(y);
          // A rewrite leaves the caret unset: both go on from the caret.
          s.setCaret(a), model.setCaret(a);
        }
        walk.trail += " selectNextLine";
        s.selectNextLine(), model.selectNextLine();
        walk.expectSame();
        if (isAtEnd(model)) {
          walk.trail += " selectFirstLine";
          s.selectFirstLine(), model.selectFirstLine();
          walk.expectSame();
        }
      }
      ASSERT_EQ(contentOf(s), textOf(model));
    }
  }
}

TEST_F(StreamLineWalk, ANewContentOrANewFileForgetsTheLastLineBreak) {
  std::string path = pathOf("assigned.txt");
  writeFile(path, "first\r\nsecond\r\nthird");
  Stream s(path.c_str(), 8192, 8192);
  s.selectFirstLine();
  s.selectNextLine();
  DATA line;
  s.copySelectionTo(line);
  EXPECT_EQ(textOf(line), "second");
  // The break after "second" ([13, 15), found from 7) means nothing in the
  // new content, even once a copy has loaded a piece of it.
  s = "0123456789abcdefgh\nX";
  s.setCaret(8);
  s.copySelectionTo(line);
  EXPECT_EQ(textOf(line), "");
  s.selectNextLineBreak();
  EXPECT_EQ(s.selectionBegin(), 18);
  EXPECT_EQ(s.selectionEnd(), 19);
  s.selectFirstLine();
  s.selectNextLine();
  s.copySelectionTo(line);
  EXPECT_EQ(textOf(line), "X");
  // Asked at once, before anything is read.
  Stream t(path.c_str(), 8192, 8192);
  t.selectFirstLine();
  EXPECT_EQ(t.selectionEnd(), 18);
  t = "abc\ndef";
  t.setCaret(1);
  t.selectNextLineBreak();
  EXPECT_EQ(t.selectionBegin(), 3);
  EXPECT_EQ(t.selectionEnd(), 4);
  // Another file, asked before it is opened, from where the last break was
  // found.
  t.caretToStart();
  t.selectNextLineBreak();
  EXPECT_EQ(t.selectionBegin(), 3);
  std::string other = pathOf("other.txt");
  writeFile(other, "a much longer first line\r\n");
  t.reopen(other.c_str());
  t.caretToStart();
  t.selectNextLineBreak();
  EXPECT_EQ(t.selectionBegin(), 24);
  EXPECT_EQ(t.selectionEnd(), 26);
}

TEST_F(StreamLineWalk, APositioningElsewhereIsFollowedByANewScan) {
  std::string text;
  for (int i = 0; i < 40; ++i)
    text += "line " + std::to_string(i) + (i % 2 == 0 ? "\n" : "\r\n");
  std::string path = pathOf("positioned.txt");
  writeFile(path, text);
  Value model(text.c_str());
  Stream s(path.c_str(), 16, 8192);
  s.selectFirstLine();
  s.selectNextLine();
  // The buffer now holds a piece near the start; the next reading starts
  // at 100, where nothing has been loaded yet.
  s.positionAt(100);
  for (int32_t origin : {86, 99, 100, 101}) {
    SCOPED_TRACE("origin " + std::to_string(origin));
    s.setCaret(origin), model.setCaret(origin);
    s.selectNextLineBreak(), model.selectNextLineBreak();
    EXPECT_EQ(s.selectionBegin(), model.selBegin);
    EXPECT_EQ(s.selectionEnd(), model.selEnd);
    s.positionAt(100);
  }
}

TEST_F(StreamLineWalk, TheBufferHoldsAtMostTwoPiecesWhateverTheLines) {
  // One piece plus the current line: lines shorter than a piece are kept
  // in front of the next piece, longer ones are not kept at all.
  std::string text;
  for (int i = 0; i < 300; ++i)
    text += std::string(size_t(i * 7 % 61), char('a' + i % 26)) + (i % 3 == 0 ? "\n" : "\r\n");
  std::string path = pathOf("bounded.txt");
  writeFile(path, text);
  for (int32_t pieceSize : {16, 40, 100}) {
    SCOPED_TRACE("piece size " + std::to_string(pieceSize));
    Stream s(path.c_str(), pieceSize, 8192);
    DATA line;
    s.selectFirstLine();
    while (!isAtEnd(s)) {
      ASSERT_LE(s.size, uint32_t(2 * pieceSize));
      s.copySelectionTo(line);
      s.selectNextLine();
    }
  }
}

// A stream class of the program's own that watches its selection: the walk
// must go through its hook exactly as through the Value's composition.
class WatchedStream : public Stream {
public:
  using Stream::Stream;
  void selectionMoved() override {
    moves.emplace_back(selBegin, selEnd);
    Stream::selectionMoved();
  }
  std::vector<std::pair<int32_t, int32_t>> moves;
};

TEST_F(StreamLineWalk, ADerivedStreamSeesEveryStepOfSelectNextLine) {
  std::string path = pathOf("watched.txt");
  writeFile(path, "one\r\ntwo\nthree");
  WatchedStream s(path.c_str(), 8192, 8192);
  s.selectFirstLine();
  s.moves.clear();
  s.selectNextLine();
  // The break after "one", collapsed past it, the break after "two", and
  // the line "two".
  using Moves = std::vector<std::pair<int32_t, int32_t>>;
  EXPECT_EQ(s.moves, (Moves{{3, 5}, {5, 5}, {8, 9}, {5, 8}}));
  // The plain stream ends in the same place.
  Stream plain(path.c_str(), 8192, 8192);
  plain.selectFirstLine();
  plain.selectNextLine();
  EXPECT_EQ(plain.selectionBegin(), 5);
  EXPECT_EQ(plain.selectionEnd(), 8);
}

TEST_F(StreamLineWalk, CopyingASelectionGivesTheSameWhereverItLies) {
  std::string text;
  for (int i = 0; i < 40; ++i)
    text += "line " + std::to_string(i) + "\r\n";
  std::string path = pathOf("copies.txt");
  writeFile(path, text);
  // Selections around the piece in the buffer (first to last), relative to
  // its ends, and fixed ones; -1 is unset.
  struct Row {
    const char *name;
    bool relative; // begin and end count from the buffer's start and end
    int32_t begin, end;
  };
  const Row rows[] = {
      {"the whole buffer", true, 0, 0},
      {"one byte past the buffer", true, 0, 1},
      {"from one byte before the buffer", true, -1, 0},
      {"the last byte of the buffer and the one after", true, 15, 1},
      {"an empty caret at the buffer's end", true, 16, 0},
      {"within the buffer", true, 2, -3},
      {"within the first piece", false, 2, 9},
      {"just before 100", false, 86, 98},
      {"across pieces", false, 5, 70},
      {"the whole file", false, -1, -1},
      {"from a begin to the end", false, 100, -1},
      {"beyond the end", false, 10, 100000},
      {"a begin beyond the end", false, 5000, 6000},
      {"an end before the begin", false, 50, 20},
  };
  for (bool positionedOnly : {false, true}) {
    for (const Row &row : rows) {
      SCOPED_TRACE(std::string(row.name) + (positionedOnly ? ", after a positioning" : ""));
      Stream s(path.c_str(), 16, 8192);
      // A piece from 40 on in the buffer: [40, 56).
      s.setCaret(40);
      s.selectNextLineBreak();
      ASSERT_EQ(s.bufferStart(), 40);
      ASSERT_EQ(s.readPosition(), 56);
      s.selBegin = row.relative ? 40 + row.begin : row.begin;
      s.selEnd = row.relative ? 56 + row.end : row.end;
      if (positionedOnly)
        s.positionAt(100); // the buffer no longer holds what it seems to
      // What the copy holds: the clamped range of the text.
      auto total = int32_t(text.size());
      int32_t from = s.selBegin < 0 ? 0 : std::min(s.selBegin, total);
      int32_t until = s.selEnd < 0 ? total : std::max(from, std::min(s.selEnd, total));
      std::string reference = text.substr(size_t(from), size_t(until - from));
      DATA line;
      s.copySelectionTo(line);
      EXPECT_EQ(textOf(line), reference);
      Value plain;
      s.copySelectionTo(plain);
      EXPECT_EQ(textOf(plain), reference);
      Value viewed = s.copySelection();
      EXPECT_EQ(textOf(viewed), reference);
    }
  }
}

} // namespace
} // namespace dvl
