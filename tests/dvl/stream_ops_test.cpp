// Value operations on a file stream at the places where a stream is unlike
// a text in memory: patterns and line breaks split between pieces and
// windows, reads at the begin, writes that must leave the rest of the file
// alone, and the orderings and differences against other values that read
// in pieces.
#include "stream_test_files.h"

#include "dvl/io/stream_selection.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

namespace dvl {
namespace {

class StreamOps : public StreamFiles {};

// Half-open notation, so "[3,6)" covers offsets 3, 4 and 5. An unset bound can show up as -1, as
// in the expected "[3,-1)".
std::string selectionOf(Stream &s) {
  return "[" + std::to_string(s.selectionBegin()) + "," + std::to_string(s.selectionEnd()) + ")";
}

// Prints the bytes in memory order, two digits apiece. An int filled from "ABCD" therefore reads
// 41424344 whatever the byte order of the machine. The third char of digits holds the terminator.
std::string hexOf(const void *bytes, size_t n) {
  std::string out;
  char digits[3];
  for (size_t i = 0; i < n; ++i) {
    std::snprintf(digits, sizeof digits, "%02X", static_cast<const unsigned char *>(bytes)[i]);
    out += digits;
  }
  return out;
}

// Table driven: act runs on a fresh stream and returns its observations as one string, which is
// compared with observed. The file itself is compared with contentAfter only once that stream has
// been destroyed, so a row checks both the selection and what ended up on disk.
TEST_F(StreamOps, EdgeCases) {
  struct Row {
    const char *name;
    std::string content; // missing: the file does not exist
    int32_t pieceSize;
    // Acts on the stream and says what it observed.
    std::function<std::string(Stream &)> act;
    std::string observed;
    std::string contentAfter; // the file once the stream is gone
  };
  // A marker compared by value, so no row may use this text as real file content.
  const std::string missing = "<missing>";
  // More than the temporary file of a reversal takes in one write.
  std::string longText;
  for (int i = 0; i < 20000; ++i)
    longText += char('a' + i % 26);
  std::string longReversed = longText;
  // Keeps the first 3 and last 5 characters in place and reverses offsets 3 to 19994, the same
  // range the last row selects.
  std::reverse(longReversed.begin() + 3, longReversed.end() - 5);
  const std::vector<Row> rows = {
      {"findNext across a piece boundary", "abcdefgh", 4,
       [](Stream &s) {
         s.caretToStart();
         // With pieces of 4 the file splits into "abcd" and "efgh", so the match starts on the
         // last byte of one piece and ends in the next.
         Value pattern("def");
         s.findNext(pattern);
         return selectionOf(s);
       },
       "[3,6)", "abcdefgh"},
      {"findNextNoCase across a piece boundary", "abcDEFgh", 4,
       [](Stream &s) {
         s.caretToStart();
         Value pattern("CdEf");
         s.findNextNoCase(pattern);
         return selectionOf(s);
       },
       "[2,6)", "abcDEFgh"},
      {"findPrevious across a window boundary", "abcdefgh", 4,
       [](Stream &s) {
         s.caretToEnd();
         // The match covers offsets 2 to 4 and so straddles offset 4, where the two halves of 4
         // bytes meet.
         Value pattern("cde");
         s.findPrevious(pattern);
         return selectionOf(s);
       },
       "[2,5)", "abcdefgh"},
      {"selectPreviousLineBreak with CR LF split between windows", "ab\r\ncd", 3,
       [](Stream &s) {
         s.caretToEnd();
         // CR sits at offset 2 and LF at offset 3, on either side of the split at 3. Both must be
         // selected as one break; finding only the LF would give "[3,4)".
         s.selectPreviousLineBreak();
         return selectionOf(s);
       },
       "[2,4)", "ab\r\ncd"},
      {"selectPreviousLineBreak with LF CR split between windows", "ab\n\rcd", 3,
       [](Stream &s) {
         s.caretToEnd();
         s.selectPreviousLineBreak();
         return selectionOf(s);
       },
       "[2,4)", "ab\n\rcd"},
      {"deleteSelection with an unset selection leaves the file unchanged", "abc", 2,
       [](Stream &s) {
         s.unselect();
         // With nothing selected the result is a caret at the end, 3 for "abc", and no pending
         // edit. Treating unset as the whole file here would empty it.
         s.deleteSelection();
         return selectionOf(s) + " edits " + std::to_string(s.pendingEditCount());
       },
       "[3,3) edits 0", "abc"},
      {"deleteSelection of nothing creates no missing file", missing, 2,
       [](Stream &s) {
         s.unselect();
         s.deleteSelection();
         return selectionOf(s) + (s.isReadable() ? " created" : " missing");
       },
       "[0,0) missing", missing},
      {"4-byte getRaw with [0,2) delivers the 4 bytes and leaves begin at 2", "ABCDEF", 1,
       [](Stream &s) {
         s.setCaret(0);
         // The selection is deliberately shorter than an int. The read still takes 4 bytes, but
         // begin stops at the selection's end, 2, not at 4.
         s.moveEnd(2);
         int got = 0;
         s.getRaw(got);
         return hexOf(&got, sizeof got) + " " + selectionOf(s);
       },
       "41424344 [2,2)", "ABCDEF"},
      {"getRaw with fewer bytes left than asked gives zero and reaches the end", "abc", 2,
       [](Stream &s) {
         s.selBegin = 1;
         s.selEnd = -1;
         // Starts as -1, all bits set, so the expected zeros prove that the short read cleared the
         // variable. Only 2 bytes remain from offset 1, and an int needs 4.
         int got = -1;
         s.getRaw(got);
         return hexOf(&got, sizeof got) + " " + selectionOf(s);
       },
       "00000000 [3,-1)", "abc"},
      {"an unsigned char getRaw with no selection reads the first byte", "xyz", 2,
       [](Stream &s) {
         s.unselect();
         unsigned char got = 0;
         s.getRaw(got);
         return std::string(1, char(got)) + " " + selectionOf(s);
       },
       "x [1,-1)", "xyz"},
      {"toUpperCase on a selection leaves the rest of the file unchanged", "abc def ghi", 2,
       [](Stream &s) {
         s.setCaret(4);
         s.moveEnd(3);
         s.toUpperCase();
         Value selected = s.copySelection();
         return textOf(selected) + " " + selectionOf(s);
       },
       "DEF [4,7)", "abc DEF ghi"},
      {"compareText orders a case pair as a plain value does, either side asked", "Abc", 2,
       [](Stream &s) {
         Value lower("abc");
         // The numbers are compared as text, so exactly 1 and -1 are required, and swapping the
         // sides must flip the sign. A 0 would mean the case pair counted as equal.
         return std::to_string(s.compareText(lower)) + " " + std::to_string(lower.compareText(s));
       },
       "1 -1", "Abc"},
      {"reverseSelection of a selection longer than many pieces and windows", longText, 7,
       [&longText](Stream &s) {
         s.setCaret(3);
         // The end moves relative to the caret at 3: 20000 - 8 = 19992 bytes further is 19995.
         s.moveEnd(int32_t(longText.size()) - 8);
         s.reverseSelection();
         return selectionOf(s);
       },
       "[3,19995)", longReversed},
  };
  int index = 0;
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    // A separate file per row keeps one row's leftovers from another; the row with the missing
    // file relies on its path never having been written.
    std::string path = pathOf("edge" + std::to_string(index++) + ".txt");
    if (row.content != missing)
      writeFile(path, row.content);
    {
      // The enclosing block destroys the stream before the file is checked below, so edits still
      // pending in act are expected on disk by then.
      Stream s(path.c_str(), row.pieceSize, 8192);
      EXPECT_EQ(row.act(s), row.observed);
    }
    if (row.contentAfter == missing)
      EXPECT_FALSE(exists(path));
    else
      EXPECT_EQ(readFile(path), row.contentAfter);
  }
}

// The plain value's own difference operations against a value that reads in
// pieces (a stream read backward in windows from its end, a view of a
// stream's selection longer than a piece) must agree with the same
// operations against that text held in memory.
TEST_F(StreamOps, PlainDifferencesAgainstPiecesMatchTheTextInMemory) {
  struct Pair {
    const char *name;
    std::string mine;
    std::string theirs;
  };
  std::vector<Pair> pairs = {
      {"a differing first byte", "xbc", "abc"},
      {"a longer value with the other as its tail", "xabc", "abc"},
      {"a longer other", "abc", "zabc"},
      {"equal texts", "abcdefghij", "abcdefghij"},
      {"a difference in the middle", "abcdeXghij", "abcdefghij"},
      {"case only", "ABCdef", "abcDEF"},
  };
  // The fixed seed repeats the same pairs from run to run with the same standard library.
  std::mt19937 rng(42);
  for (int i = 0; i < 40; ++i) {
    std::string a, b;
    for (int k = std::uniform_int_distribution<int>(0, 12)(rng); k > 0; --k)
      a += "abAB\n"[std::uniform_int_distribution<int>(0, 4)(rng)];
    // A tail of a, possibly all of it or empty: from "abAB", offset 1 gives "bAB". Comparing from
    // the end then meets no difference until b runs out.
    b = a.substr(std::uniform_int_distribution<size_t>(0, a.size())(rng));
    // On even rounds one byte becomes 'Q', which the alphabet above lacks, so a mismatch is
    // certain even when case is ignored. Odd rounds keep the exact tail.
    if (!b.empty() && i % 2 == 0)
      b[std::uniform_int_distribution<size_t>(0, b.size() - 1)(rng)] = 'Q';
    pairs.push_back({"random", a, b});
  }
  std::string path = pathOf("theirs.txt");
  for (const Pair &pair : pairs) {
    writeFile(path, pair.theirs);
    // Small sizes move the piece boundaries through the text: the 10-byte pairs are cut into
    // anything from ten pieces down to two.
    for (int32_t pieceSize = 1; pieceSize <= 5; ++pieceSize) {
      SCOPED_TRACE(std::string(pair.name) + " \"" + pair.mine + "\" against \"" + pair.theirs +
                   "\", pieces of " + std::to_string(pieceSize));
      Stream other(path.c_str(), pieceSize, 8192);
      for (bool noCase : {false, true}) {
        Value inMemory(pair.theirs.c_str());
        inMemory.tag = Text;
        Value expected(pair.mine.c_str());
        Value actual(pair.mine.c_str());
        // The in-memory result is the reference, so no offsets are written out by hand. The
        // operation stores its answer in the selection of the value it is called on, which is why
        // a fresh Value is built for each call.
        noCase ? expected.selectLastDifferenceNoCase(inMemory)
               : expected.selectLastDifference(inMemory);
        noCase ? actual.selectLastDifferenceNoCase(other) : actual.selectLastDifference(other);
        // Compares the raw fields, so an unset bound must match as well.
        EXPECT_EQ(actual.selBegin, expected.selBegin) << "stream, no case " << noCase;
        EXPECT_EQ(actual.selEnd, expected.selEnd) << "stream, no case " << noCase;

        // A view of the whole of the other stream, in several pieces.
        other.selectAll();
        StreamSelection view(other);
        Value backward(pair.mine.c_str());
        noCase ? backward.selectLastDifferenceNoCase(view) : backward.selectLastDifference(view);
        EXPECT_EQ(backward.selBegin, expected.selBegin) << "view, no case " << noCase;
        EXPECT_EQ(backward.selEnd, expected.selEnd) << "view, no case " << noCase;

        Value firstExpected(pair.mine.c_str());
        // This comparison has no variant without case here, so both rounds of the noCase loop
        // expect the same result from it.
        firstExpected.selectFirstDifference(inMemory);
        Value firstActual(pair.mine.c_str());
        firstActual.selectFirstDifference(view);
        EXPECT_EQ(firstActual.selBegin, firstExpected.selBegin) << "first, view";
        EXPECT_EQ(firstActual.selEnd, firstExpected.selEnd) << "first, view";
      }
    }
  }
}

} // namespace
} // namespace dvl
