// Editing the selected text, padding and translating it, and copying text
// in and out of the selection.
#include "dvl/core/value.h"
#include "dvl/errors/except_msg.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using dvl::Value;

// Takes exactly size bytes from data(), so a zero byte inside the text stays part of the
// comparison. It does not ask for a conversion, so it gives meaningful results only once the value
// holds text.
std::string textOf(Value &v) {
  return std::string(reinterpret_cast<const char *>(v.data()), v.size);
}

// One editing case: the text and selection before, the operation, and the text and selection
// after. In the four positions -1 means unset.
struct EditRow {
  const char *name;
  const char *text;
  int32_t begin, end; // the selection before
  std::function<void(Value &)> op;
  const char *want;
  int32_t wantBegin, wantEnd;
};

// Builds a fresh value for each row, so no row sees the selection or storage left by another. The
// selection is assigned after construction, straight into the fields, which lets rows use unset or
// out-of-range positions.
void runRows(const std::vector<EditRow> &rows) {
  for (const EditRow &row : rows) {
    SCOPED_TRACE(row.name);
    Value v(row.text);
    v.selBegin = row.begin;
    v.selEnd = row.end;
    row.op(v);
    // want is a plain C string and ends at its first zero byte, so these tables cannot express a
    // result with a zero byte in it.
    EXPECT_EQ(textOf(v), row.want);
    EXPECT_EQ(v.tag, dvl::Text);
    EXPECT_EQ(v.selBegin, row.wantBegin);
    EXPECT_EQ(v.selEnd, row.wantEnd);
  }
}

// Lets a row give the replacement as a literal. The source is destroyed on return, before runRows
// reads the text, so v has to hold the inserted bytes itself by then.
void replaceWith(Value &v, const char *s) {
  Value source(s);
  v.replaceSelection(source);
}

// What an unset begin or end stands for, by kind of operation.
TEST(EditingDefaults, UnsetEndsPerOperationKind) {
  // Edits read unset ends as 0 and the length, and replaceAndSelect follows them: "abc" becomes
  // "XY". replaceSelection reads an unset begin as the end instead, so with end 1 in "abc" both
  // positions are 1 and "x" goes in there, leaving the caret at 2. In the stale delete, 5 and 9
  // both become 2, so nothing is removed and the caret lands at 2.
  runRows({
      {"delete with no selection empties", "hello", -1, -1, [](Value &v) { v.deleteSelection(); },
       "", 0, 0},
      {"edit: unset begin is 0", "abcd", -1, 2, [](Value &v) { v.toUpperCase(); }, "ABcd", 0, 2},
      {"edit: unset end is the length", "abcd", 2, -1, [](Value &v) { v.toUpperCase(); }, "abCD", 2,
       4},
      {"replace with no selection appends", "abc", -1, -1, [](Value &v) { replaceWith(v, "x"); },
       "abcx", 4, 4},
      {"replace: unset begin is the end", "abc", -1, 1, [](Value &v) { replaceWith(v, "x"); },
       "axbc", 2, 2},
      {"replace: unset end is the length", "abc", 1, -1, [](Value &v) { replaceWith(v, "x"); },
       "ax", 2, 2},
      {"replace with empty source deletes", "abcd", 1, 3, [](Value &v) { replaceWith(v, ""); },
       "ad", 1, 1},
      {"replaceAndSelect with no selection", "abc", -1, -1,
       [](Value &v) { v.replaceAndSelect("XY"); }, "XY", 0, 2},
      {"replaceAndSelect selects the insert", "abcd", 1, 2,
       [](Value &v) { v.replaceAndSelect("XYZ"); }, "aXYZcd", 1, 4},
      // Stored positions beyond the text act as the text end.
      {"stale delete", "ab", 5, 9, [](Value &v) { v.deleteSelection(); }, "ab", 2, 2},
      {"stale upper-case", "ab", 1, 9, [](Value &v) { v.toUpperCase(); }, "aB", 1, 2},
      {"stale replace", "ab", 7, 8, [](Value &v) { replaceWith(v, "x"); }, "abx", 3, 3},
  });
}

// Most edits leave their result selected, so wantEnd is wantBegin plus the new length, even where
// the selection was unset before. ensureTrailingSlash and appendLineBreak leave a caret instead.
TEST(Editing, ChangesTheSelectedText) {
  // Case changes clear the top bit first: 0xE9 becomes 0x69, "i", and 0xA0 becomes 0x20, a blank
  // that starts a new word. Capitalizing treats the selection start as a word start, hence "aBc".
  // ensureTrailingSlash looks at the byte before the selection end: with end 1 in "a/b" that is
  // "a", so a slash is added although one follows. appendLineBreak goes to the end of the text
  // whatever is selected.
  runRows({
      {"delete", "abcd", 1, 3, [](Value &v) { v.deleteSelection(); }, "ad", 1, 1},
      {"reverse", "abcdef", 1, 4, [](Value &v) { v.reverseSelection(); }, "adcbef", 1, 4},

      {"trimLeading", "  ab  ", -1, -1, [](Value &v) { v.trimLeading(); }, "ab  ", 0, 4},
      {"trimLeading stops at the end", "a  b", 1, 2, [](Value &v) { v.trimLeading(); }, "a b", 1,
       1},
      {"trimTrailing", "  ab  ", -1, -1, [](Value &v) { v.trimTrailing(); }, "  ab", 0, 4},
      {"trimTrailing all spaces", "x   y", 1, 4, [](Value &v) { v.trimTrailing(); }, "xy", 1, 1},
      {"trimBoth", "\t a b \r\n", -1, -1, [](Value &v) { v.trimBoth(); }, "a b", 0, 3},

      {"collapse runs and tabs", "a \t b\tc", -1, -1, [](Value &v) { v.collapseWhiteSpace(); },
       "a b c", 0, 5},
      {"collapse at both ends", "  x  ", -1, -1, [](Value &v) { v.collapseWhiteSpace(); }, " x ", 0,
       3},
      {"collapse only inside", "a  b  c", 0, 4, [](Value &v) { v.collapseWhiteSpace(); }, "a b  c",
       0, 3},

      {"lower", "HeLLo", -1, -1, [](Value &v) { v.toLowerCase(); }, "hello", 0, 5},
      {"upper drops the top bit", "\xE9", -1, -1, [](Value &v) { v.toUpperCase(); }, "I", 0, 1},
      {"lower drops the top bit", "\xE9", -1, -1, [](Value &v) { v.toLowerCase(); }, "i", 0, 1},
      {"capitalize", "hello wORLD", -1, -1, [](Value &v) { v.capitalizeWords(); }, "Hello World", 0,
       11},
      {"capitalize from mid-word", "abc def", 1, 7, [](Value &v) { v.capitalizeWords(); },
       "aBc Def", 1, 7},
      {"capitalize after a converted blank", "a\xA0z", -1, -1,
       [](Value &v) { v.capitalizeWords(); }, "A Z", 0, 3},

      {"ensureTrailingSlash adds", "dir", -1, -1, [](Value &v) { v.ensureTrailingSlash(); }, "dir/",
       4, 4},
      {"ensureTrailingSlash backslash", "dir\\", -1, -1, [](Value &v) { v.ensureTrailingSlash(); },
       "dir\\", 4, 4},
      {"ensureTrailingSlash empty", "", -1, -1, [](Value &v) { v.ensureTrailingSlash(); }, "/", 1,
       1},
      {"ensureTrailingSlash at the end", "a/b", 0, 1, [](Value &v) { v.ensureTrailingSlash(); },
       "a//b", 2, 2},
      {"ensureTrailingSlash slash before end", "a/b", 0, 2,
       [](Value &v) { v.ensureTrailingSlash(); }, "a/b", 2, 2},
      {"appendLineBreak", "ab", 0, 1, [](Value &v) { v.appendLineBreak(); }, "ab\r\n", 4, 4},
  });
}

// Widths count the selected bytes, not the whole text, and a width that is too small, zero or
// negative leaves the text as it is. fill keeps the selected length, while repeat and the aligning
// operations move the selection end with the new length.
TEST(Padding, FillsRepeatsAndAligns) {
  // An odd pad in center puts the extra space on the left: width 5 for "ab" leaves 3 spaces, 2
  // before and 1 after. Repeating a caret gives nothing however large the count, so INT32_MAX is
  // accepted there. translate pairs bytes by position and deletes those without a partner: with
  // "ab" to "x", "a" becomes "x" and "b" goes. An empty from list returns early, so its selection
  // stays unset instead of becoming 0 and 3.
  runRows({
      {"fill with a pattern", "abcdef", 1, 5, [](Value &v) { v.fill("xy"); }, "axyxyf", 1, 5},
      {"fill one byte", "abc", -1, -1, [](Value &v) { v.fill("-"); }, "---", 0, 3},
      {"fill empty deletes", "abcdef", 1, 5, [](Value &v) { v.fill(""); }, "af", 1, 1},

      {"repeat 3", "[ab]", 1, 3, [](Value &v) { v.repeat(3); }, "[ababab]", 1, 7},
      {"repeat 1", "[ab]", 1, 3, [](Value &v) { v.repeat(1); }, "[ab]", 1, 3},
      {"repeat 0 deletes", "[ab]", 1, 3, [](Value &v) { v.repeat(0); }, "[]", 1, 1},
      {"repeat negative deletes", "[ab]", 1, 3, [](Value &v) { v.repeat(-4); }, "[]", 1, 1},
      {"repeat one byte", "x", -1, -1, [](Value &v) { v.repeat(5); }, "xxxxx", 0, 5},
      {"repeat a caret", "ab", 1, 1, [](Value &v) { v.repeat(INT32_MAX); }, "ab", 1, 1},

      {"alignRight", "12", -1, -1, [](Value &v) { v.alignRight(5); }, "   12", 0, 5},
      {"alignRight narrower", "12", -1, -1, [](Value &v) { v.alignRight(1); }, "12", 0, 2},
      {"alignRight INT32_MIN", "12", -1, -1, [](Value &v) { v.alignRight(INT32_MIN); }, "12", 0, 2},
      {"alignLeft", "12", -1, -1, [](Value &v) { v.alignLeft(5); }, "12   ", 0, 5},
      {"alignLeft inside", "a12b", 1, 3, [](Value &v) { v.alignLeft(4); }, "a12  b", 1, 5},
      {"center odd pad", "ab", -1, -1, [](Value &v) { v.center(5); }, "  ab ", 0, 5},
      {"center one space", "ab", -1, -1, [](Value &v) { v.center(3); }, " ab", 0, 3},
      {"center inside", "xaby", 1, 3, [](Value &v) { v.center(6); }, "x  ab  y", 1, 7},
      {"center narrower", "abc", -1, -1, [](Value &v) { v.center(0); }, "abc", 0, 3},
      {"zeroFill", "-5", -1, -1, [](Value &v) { v.zeroFill(4); }, "00-5", 0, 4},
      {"zeroFill narrower", "123", -1, -1, [](Value &v) { v.zeroFill(2); }, "123", 0, 3},

      {"translate maps and deletes", "abcab", -1, -1, [](Value &v) { v.translate("ab", "x"); },
       "xcx", 0, 3},
      {"translate first occurrence wins", "banana", -1, -1,
       [](Value &v) { v.translate("aa", "xy"); }, "bxnxnx", 0, 6},
      {"translate inside only", "abab", 2, 4, [](Value &v) { v.translate("ab", ""); }, "ab", 2, 2},
      {"translate high bytes", "caf\xE9", -1, -1, [](Value &v) { v.translate("\xE9", "e"); },
       "cafe", 0, 4},
      {"translate empty from", "abc", -1, -1, [](Value &v) { v.translate("", "x"); }, "abc", -1,
       -1},
      {"translate caret", "abc", 1, 1, [](Value &v) { v.translate("abc", "x"); }, "abc", 1, 1},
  });
}

// Grows a text twice, first by repeating all of it and then by padding a part in the middle, where
// the bytes behind the selection must move as well.
TEST(Padding, LongTextsGrowOnTheHeap) {
  const std::string run = "0123456789abcdefghijklmnopqrstuvwxyz"; // 36 bytes
  Value v(run.c_str());
  v.selBegin = 0;
  v.selEnd = int32_t(run.size());
  v.repeat(7);
  std::string repeated;
  for (int i = 0; i < 7; ++i)
    repeated += run;
  EXPECT_EQ(textOf(v), repeated);
  EXPECT_EQ(v.selBegin, 0);
  EXPECT_EQ(v.selEnd, int32_t(repeated.size()));

  // Selects the second of the seven copies, bytes 36 to 72. Width 41 leaves 5 spaces to add, 3 on
  // the left and 2 on the right, and the five copies from byte 72 on shift by 5.
  v.selBegin = 36;
  v.selEnd = 72;
  v.center(41);
  EXPECT_EQ(textOf(v), run + "   " + run + "  " + repeated.substr(72));
  EXPECT_EQ(v.selEnd, 36 + 41);
}

// A result that is too large must be refused before anything is written, so the value is still
// usable after the exception.
TEST(Padding, GrowthPastTheSizeLimitIsAMemoryError) {
  struct Row {
    const char *name;
    std::function<void(Value &)> op;
  };
  // With 2 of 4 bytes selected, a width of INT32_MAX would need 1 + 2147483647 + 1 = 2147483649
  // bytes, more than an int32_t position can hold. The repeat would need 4294967294 bytes for the
  // selection alone.
  const std::vector<Row> rows = {
      {"repeat", [](Value &v) { v.repeat(INT32_MAX); }},
      {"alignRight", [](Value &v) { v.alignRight(INT32_MAX); }},
      {"center", [](Value &v) { v.center(INT32_MAX); }},
      {"zeroFill", [](Value &v) { v.zeroFill(INT32_MAX); }},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    Value v("abcd");
    v.selBegin = 1;
    v.selEnd = 3;
    EXPECT_THROW(row.op(v), dvl::ExceptMsg);
    // The text and the selection end must be the ones from before the call, which fails if an
    // operation moves bytes or updates the selection before it checks the size.
    EXPECT_EQ(textOf(v), "abcd");
    EXPECT_EQ(v.selEnd, 3);
  }
}

// Rewriting in place must not write into bytes the value only refers to.
TEST(Editing, BorrowedBytesAreCopiedBeforeRewriting) {
  struct Row {
    const char *name;
    std::function<void(Value &)> op;
    char first; // the first byte afterwards
  };
  // The expected first byte shows that the edit took place, for example the final tab coming first
  // after the reversal. collapseWhiteSpace turns only the last byte from a tab into a space, so
  // its first byte stays "a" and the row rests on the owner check.
  const std::vector<Row> rows = {
      {"toUpperCase", [](Value &v) { v.toUpperCase(); }, 'A'},
      {"reverseSelection", [](Value &v) { v.reverseSelection(); }, '\t'},
      {"collapseWhiteSpace", [](Value &v) { v.collapseWhiteSpace(); }, 'a'},
      {"fill", [](Value &v) { v.fill("z"); }, 'z'},
      {"translate", [](Value &v) { v.translate("a", "q"); }, 'q'},
      {"capitalizeWords", [](Value &v) { v.capitalizeWords(); }, 'A'},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    // The owner is declared before the value that refers to its bytes, so it outlives it. Both
    // characters are there for the operations: letters to change and a tab to collapse or to bring
    // to the front.
    std::string owner = std::string(39, 'a') + "\t";
    const std::string before = owner;
    Value v(owner.data(), uint32_t(owner.size()), dvl::Text);
    // Without this the test could pass for the wrong reason: a value that had copied the bytes at
    // construction would leave the owner alone in any case.
    ASSERT_TRUE(v.isBorrowed());
    row.op(v);
    EXPECT_EQ(owner, before);
    EXPECT_EQ(char(v.data()[0]), row.first);
  }
}

// Reading a selection resolves unset ends for the copy only, unlike an edit, which stores the
// resolved positions. The copy starts with its own selection unset.
TEST(CopyReplace, CopySelectionLeavesTheSelection) {
  Value v("hello world");
  Value all = v.copySelection();
  EXPECT_EQ(textOf(all), "hello world");
  EXPECT_EQ(v.selBegin, -1) << "the defaults are not written back";
  EXPECT_EQ(v.selEnd, -1);

  v.selBegin = 6;
  v.selEnd = 11;
  Value word = v.copySelection();
  EXPECT_EQ(textOf(word), "world");
  EXPECT_EQ(word.tag, dvl::Text);
  EXPECT_EQ(word.selBegin, -1);
  EXPECT_EQ(word.selEnd, -1);
}

// The conversion happens in the source itself: v was a number and is text after the copy, though
// its content was only read.
TEST(CopyReplace, CopyingANumberUsesItsText) {
  Value v(12.5);
  Value copy = v.copySelection();
  EXPECT_EQ(textOf(copy), "12.5");
  EXPECT_EQ(v.tag, dvl::Text);
  EXPECT_EQ(textOf(v), "12.5");
}

// copySelectionTo replaces the target's whole text, here a number, with bytes 2 to 40 and leaves
// the target's positions alone. copySelectionInto also replaces the whole text, even with 0 to 2
// selected, but resets the selection to unset and returns the source.
TEST(CopyReplace, CopySelectionToKeepsTheTargetSelection) {
  Value v("abcdefghijklmnopqrstuvwxyz0123456789ABCDEF");
  v.selBegin = 2;
  v.selEnd = 40; // long enough to be copied out of a borrowed view
  Value target(3.0);
  target.selBegin = 1;
  target.selEnd = 1;
  v.copySelectionToChained(target);
  EXPECT_EQ(textOf(target), "cdefghijklmnopqrstuvwxyz0123456789ABCD");
  EXPECT_EQ(target.tag, dvl::Text);
  EXPECT_EQ(target.selBegin, 1);
  EXPECT_EQ(target.selEnd, 1);
  // v.data() + 2 is where the selected bytes begin in the source, so an equal pointer would mean
  // that the target still refers to v's storage.
  EXPECT_NE(target.data(), v.data() + 2) << "the target owns its copy";

  Value into("old");
  into.selBegin = 0;
  into.selEnd = 2;
  v.selBegin = 0;
  v.selEnd = 3;
  EXPECT_EQ(&v.copySelectionInto(into), &v);
  EXPECT_EQ(textOf(into), "abc");
  EXPECT_EQ(into.selBegin, -1);
  EXPECT_EQ(into.selEnd, -1);
}

// The value itself as the source or target reads its text as it was.
TEST(CopyReplace, TheValueItselfAsArgument) {
  // fill shows why the old text matters: the pattern "abcdef" over bytes 2 to 6 gives "abcd".
  // Reading the pattern from the buffer while writing it would meet the new "a" at byte 2 and give
  // "ababab". copySelectionTo keeps the positions 1 and 3 although only 2 bytes remain, so the end
  // then lies past the text.
  runRows({
      {"replaceSelection", "ab", -1, -1, [](Value &v) { v.replaceSelection(v); }, "abab", 4, 4},
      {"replaceAndSelect", "ab", 0, 1, [](Value &v) { v.replaceAndSelect(v); }, "abb", 0, 2},
      {"fill", "abcdef", 2, 6, [](Value &v) { v.fill(v); }, "ababcd", 2, 6},
      {"translate", "abc", 1, 3,
       [](Value &v) {
         Value to("xyz");
         v.translate(v, to);
       },
       "ayz", 1, 3},
      {"copySelectionTo", "abcd", 1, 3, [](Value &v) { v.copySelectionTo(v); }, "bc", 1, 3},
      {"copySelectionInto", "abcd", 1, 3, [](Value &v) { v.copySelectionInto(v); }, "bc", -1, -1},
  });
}

// Nothing is selected in v, so the number's text is appended. As with copying, the number is
// turned into text in place.
TEST(CopyReplace, ReplacingWithANumberInsertsItsText) {
  Value v("f=");
  Value x(146.52);
  v.replaceSelection(x);
  EXPECT_EQ(textOf(v), "f=146.52");
  EXPECT_EQ(x.tag, dvl::Text);
}

// Each insertion leaves the caret behind what it inserted, so chained calls write in reading
// order: the caret goes from 1 to 2 after "b" and to 4 after "--".
TEST(CopyReplace, InsertingCharactersAndStrings) {
  Value v("ac");
  v.setCaretChained(1).insertChar('b').insertText("--");
  EXPECT_EQ(textOf(v), "ab--c");
  EXPECT_EQ(v.selBegin, 4);
  EXPECT_EQ(v.selEnd, 4);
}

// Delivers "ab", "cde" and "f" one piece at a time, each replacing the last
// (the only way the operations here ask for them).
class Pieces : public Value {
public:
  const char *parts[3] = {"ab", "cde", "f"};
  int next = 0;
  // Rewinds and loads the first piece, so the same source can be read again. Until this is called
  // the value holds none of the pieces.
  bool startReading() override {
    next = 0;
    return nextPiece(false);
  }
  // Puts the next piece in place of the current text and returns true. At the end it returns false
  // and leaves the last piece as the text, so a caller must go by the result, not by the content.
  // The argument is ignored.
  bool nextPiece(bool) override {
    if (next == 3)
      return false;
    const char *part = parts[next++];
    setText(part, uint32_t(std::strlen(part)));
    return true;
  }
};

// The operations must ask for pieces until there are none left. Inserted at 1, the 2 + 3 + 1 bytes
// put the caret at 7.
TEST(CopyReplace, SourcesReadInPieces) {
  Value v("[]");
  v.setCaret(1);
  Pieces source;
  v.replaceSelection(source);
  EXPECT_EQ(textOf(v), "[abcdef]");
  EXPECT_EQ(v.selBegin, 7);
  EXPECT_EQ(v.selEnd, 7);

  // The pattern is all pieces joined, then started over: nine bytes take "abcdef" and "abc".
  // Repeating only the first piece would give "ababababa".
  Value filled("123456789");
  Pieces pattern;
  filled.fill(pattern);
  EXPECT_EQ(textOf(filled), "abcdefabc");
}

} // namespace
