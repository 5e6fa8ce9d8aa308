// Searching: line breaks, words and lines, character searches, text
// searches, differences, and the test functions on a value's selection.
#include "dvl/core/value.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace dvl;

namespace {

// One search on a text with a given selection, and the selection expected.
struct Case {
  const char *name;
  const char *text;
  // Start selection as byte offsets, with the end exclusive. -1 stands for unset, and some rows go
  // past the text on purpose, such as 40 and 50 on a three-byte text, to check that stale offsets
  // are clamped.
  int32_t begin;
  int32_t end;
  // Takes the value by reference because the operation reports its result through the value's
  // selection; expectCases reads it from there.
  std::function<void(Value &)> act;
  // Two equal offsets mean a caret. A begin of -1 can be expected too: the operations that extend
  // the end leave an unset begin as it was.
  int32_t wantBegin;
  int32_t wantEnd;
};

// Uses the size rather than a terminator, so a NUL inside the text would be kept. The bytes are
// taken as they are, so a number has to be turned into text before this gives its digits.
std::string textOf(const Value &v) {
  return std::string(reinterpret_cast<const char *>(v.data()), v.size);
}

// Builds a new Value for each row, so no selection or conversion carries over from one row to the
// next. The checks are EXPECT, not ASSERT, so one failing row does not hide those after it; the
// trace puts the row's name into the failure message.
void expectCases(const std::vector<Case> &cases) {
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Value v(c.text);
    v.selBegin = c.begin;
    v.selEnd = c.end;
    c.act(v);
    EXPECT_EQ(std::make_pair(v.selBegin, v.selEnd), std::make_pair(c.wantBegin, c.wantEnd));
    // Compares with a C string, which ends at its first NUL, so the text of a row must not contain
    // one.
    EXPECT_EQ(textOf(v), c.text) << "a search changed the text";
  }
}

// A plain range test on the unsigned byte, independent of the locale. It also shows up masking:
// 0xB1 is no digit here, but with its top bit cleared it would be 0x31, '1'.
bool isDigit(unsigned char b) {
  return b >= '0' && b <= '9';
}

// Runs a member operation without arguments.
std::function<void(Value &)> run(void (Value::*op)()) {
  // Captures the member pointer by value, so the returned function stays valid after run has
  // returned.
  return [op](Value &v) { (v.*op)(); };
}

// Two-byte line breaks read both ways; a lone CR or LF at either text end.
TEST(LineBreaks, SelectsBreaksAndLines) {
  // The break takes up 3 to 5 and the text ends at 8, so the first line is 0 to 3 and the last is
  // 5 to 8.
  const char *lines = "one\r\ntwo";
  // Two different break bytes in a row make one break, two equal ones make two: "a\r\rb" gives 1
  // to 2 from the front but 2 to 3 from the back. Forward searches start at the selection's end
  // and backward ones before its begin, so in "a\nb\nc" the selection 1 to 2 leads on to 3 to 4,
  // and 3 to 4 leads back to 1 to 2. When no break is left, the result is a caret at the text's
  // end or at 0.
  expectCases({
      {"next CR LF is one break", "a\r\nb", -1, -1, run(&Value::selectNextLineBreak), 1, 3},
      {"next CR CR is two breaks", "a\r\rb", -1, -1, run(&Value::selectNextLineBreak), 1, 2},
      {"next LF CR is one break", "a\n\rb", -1, -1, run(&Value::selectNextLineBreak), 1, 3},
      {"next CR at text end", "a\r", -1, -1, run(&Value::selectNextLineBreak), 1, 2},
      {"next searches from the end", "a\nb\nc", 1, 2, run(&Value::selectNextLineBreak), 3, 4},
      {"next none: caret at end", "abc", 0, 0, run(&Value::selectNextLineBreak), 3, 3},
      {"next on empty text", "", -1, -1, run(&Value::selectNextLineBreak), 0, 0},
      {"next from a stale selection", "a\nb", 40, 50, run(&Value::selectNextLineBreak), 3, 3},
      {"to line break", lines, 0, 0, run(&Value::selectToLineBreak), 0, 3},
      {"to line break keeps unset begin", "ab\ncd", -1, -1, run(&Value::selectToLineBreak), -1, 2},
      {"caret to next line", lines, 0, 0, run(&Value::caretToNextLine), 5, 5},
      {"previous CR LF is one break", "a\r\nb", -1, -1, run(&Value::selectPreviousLineBreak), 1, 3},
      {"previous CR CR is two breaks", "a\r\rb", -1, -1, run(&Value::selectPreviousLineBreak), 2,
       3},
      {"previous LF CR is one break", "a\n\rb", -1, -1, run(&Value::selectPreviousLineBreak), 1, 3},
      {"previous LF at index 0", "\nab", -1, -1, run(&Value::selectPreviousLineBreak), 0, 1},
      {"previous looks before the begin", "a\nb\nc", 3, 4, run(&Value::selectPreviousLineBreak), 1,
       2},
      {"previous none: caret at 0", "abc", 3, 3, run(&Value::selectPreviousLineBreak), 0, 0},
      {"from line break", lines, 8, 8, run(&Value::selectFromLineBreak), 5, 8},
      {"caret to previous line break", lines, 8, 8, run(&Value::caretToPreviousLineBreak), 3, 3},
      {"first line", lines, 6, 7, run(&Value::selectFirstLine), 0, 3},
      {"first line without breaks is all", "abc", -1, -1, run(&Value::selectFirstLine), 0, 3},
      {"last line", lines, 0, 0, run(&Value::selectLastLine), 5, 8},
      {"next line", lines, 0, 0, run(&Value::selectNextLine), 5, 8},
      {"next line of the last line is empty", lines, 5, 8, run(&Value::selectNextLine), 8, 8},
      {"previous line", lines, 8, 8, run(&Value::selectPreviousLine), 0, 3},
  });
}

TEST(WordsAndChars, Compositions) {
  // "146" lies at 2 to 5, the dot at 5, "52" at 6 to 8 and "D" at 9 to 10. The dot separates
  // words, so 146.52 counts as two.
  const char *line = "  146.52 D";
  // First and last operations ignore the selection they are given; next and previous ones start
  // from it. In the high byte row, 0xE1 and 0xB2 without their top bit are 0x61 'a' and 0x32 '2',
  // so the two bytes form one word at 1 to 3.
  expectCases({
      {"first char", "abc", 1, 2, run(&Value::selectFirstChar), 0, 1},
      {"last char", "abc", 0, 1, run(&Value::selectLastChar), 2, 3},
      {"next char", "abc", 0, 1, run(&Value::selectNextChar), 1, 2},
      {"previous char", "abc", 1, 2, run(&Value::selectPreviousChar), 0, 1},
      {"first word", line, 9, 10, run(&Value::selectFirstWord), 2, 5},
      {"last word", line, 0, 0, run(&Value::selectLastWord), 9, 10},
      {"previous word", line, 8, 8, run(&Value::selectPreviousWord), 6, 8},
      {"previous word at start: caret at 0", line, 2, 5, run(&Value::selectPreviousWord), 0, 0},
      {"high byte is classed by its low bits", "-\xE1\xB2-", 0, 0, run(&Value::selectNextWord), 1,
       3},
  });
}

// Checks the loop a caller can write: select the next word until isAtEnd holds. Each call goes on
// from the end of the word selected before.
TEST(WordsAndChars, NextWordWalksTheLineThenStopsAtEnd) {
  Value v("  146.52 D");
  for (const char *word : {"146", "52", "D"}) {
    selectNextWord(v);
    EXPECT_TRUE(selectionEquals(v, word)) << word;
    // This must hold for "D" as well, although its selection 9 to 10 touches the text's end. If
    // isAtEnd were already true there, a loop testing it after each step would drop the last word.
    EXPECT_FALSE(isAtEnd(v));
  }
  // The fourth call finds no word and leaves a caret at 10, the text's length, which is what makes
  // isAtEnd true.
  selectNextWord(v);
  EXPECT_EQ(std::make_pair(v.selBegin, v.selEnd), std::make_pair(10, 10));
  EXPECT_TRUE(isAtEnd(v));
}

TEST(WordsAndChars, WordThenDigitRun) {
  Value v("146.5200 x");
  // The word stops at the dot, giving 0 to 3. The extension starts from that end, passes over
  // ".5200" and stops at the space, giving 0 to 8; the begin stays where the word began.
  selectFirstWord(v).extendEndWhile("0123456789.");
  EXPECT_TRUE(selectionEquals(v, "146.5200"));
}

// Predicate forms get the byte unmasked; set members compare exactly.
TEST(CharSearch, PredicateAndSetForms) {
  // These helpers capture the pointer to the set, not its bytes. That works because the rows pass
  // string literals, which last as long as the program; a temporary string's buffer would be gone
  // by the time the row runs.
  auto nextMatch = [](const char *set) { return [set](Value &v) { v.selectNextMatch(set); }; };
  auto endWhile = [](const char *set) { return [set](Value &v) { v.extendEndWhile(set); }; };
  auto endUntil = [](const char *set) { return [set](Value &v) { v.extendEndUntil(set); }; };
  auto endThrough = [](const char *set) { return [set](Value &v) { v.extendEndThrough(set); }; };
  auto prevMatch = [](const char *set) { return [set](Value &v) { v.selectPreviousMatch(set); }; };
  auto beginWhile = [](const char *set) { return [set](Value &v) { v.extendBeginWhile(set); }; };
  auto beginUntil = [](const char *set) { return [set](Value &v) { v.extendBeginUntil(set); }; };
  auto beginThrough = [](const char *set) {
    return [set](Value &v) { v.extendBeginThrough(set); };
  };
  // The parameter type selects the form of the operation that takes a Predicate, so a bare
  // &Value::selectNextMatch is enough in the rows. It also gives nullptr the type Predicate, which
  // the null rows at the end need.
  auto with = [](void (Value::*op)(Predicate), Predicate p) {
    return [op, p](Value &v) { (v.*op)(p); };
  };
  const char *digits = "0123456789";
  // "Until" stops before the matching byte and "through" includes it: in "ab1c" the end goes to 2
  // or to 3. Without a match both run to the text's limit. An empty set is a special case for the
  // "while" forms: they run to the limit too, so "12ab" gives 0 to 4, whereas a set that merely
  // fails to match leaves the end in place. Sets compare whole bytes, so 0xE9 does not match 'i'
  // (0x69), which differs from it in the top bit alone.
  expectCases({
      {"next match, predicate", "ab1c2", -1, -1, with(&Value::selectNextMatch, isDigit), 2, 3},
      {"next match from the end", "ab1c2", 2, 3, with(&Value::selectNextMatch, isDigit), 4, 5},
      {"next match none", "abc", 0, 0, with(&Value::selectNextMatch, isDigit), 3, 3},
      {"next match, predicate sees 0xB1 unmasked", "\xB1\x31", -1, -1,
       with(&Value::selectNextMatch, isDigit), 1, 2},
      {"next match, one-byte set", "a,b", -1, -1, nextMatch(","), 1, 2},
      {"next match, longer set", "a;b,c", -1, -1, nextMatch(",;"), 1, 2},
      {"next match, high byte in a set", "ie\xE9", -1, -1, nextMatch("x\xE9"), 2, 3},
      {"next match, high byte alone", "i\x69\xE9", -1, -1, nextMatch("\xE9"), 2, 3},
      {"next match, empty set", "abc", -1, -1, nextMatch(""), 3, 3},
      {"end while, predicate", "12ab", 0, 0, with(&Value::extendEndWhile, isDigit), 0, 2},
      {"end while leaves unset begin", "12ab", -1, -1, with(&Value::extendEndWhile, isDigit), -1,
       2},
      {"end while, all match", "123", 0, 0, with(&Value::extendEndWhile, isDigit), 0, 3},
      {"end while, set", "12ab", 0, 0, endWhile(digits), 0, 2},
      {"end while, one-byte set", "..a", 0, 0, endWhile("."), 0, 2},
      {"end while, empty set goes to end", "12ab", 0, 0, endWhile(""), 0, 4},
      {"end while, origin at end", "ab", 2, 2, endWhile("x"), 2, 2},
      {"end until, predicate", "ab1c", 0, 0, with(&Value::extendEndUntil, isDigit), 0, 2},
      {"end until none", "abc", 0, 0, with(&Value::extendEndUntil, isDigit), 0, 3},
      {"end until, set", "ab;c", 0, 0, endUntil(",;"), 0, 2},
      {"end until, empty set goes to end", "abc", 0, 0, endUntil(""), 0, 3},
      {"end through, predicate", "ab1c", 0, 0, with(&Value::extendEndThrough, isDigit), 0, 3},
      {"end through none", "abc", 0, 0, with(&Value::extendEndThrough, isDigit), 0, 3},
      {"end through, set", "a,b", 0, 0, endThrough(","), 0, 2},
      {"end through, stale begin is clamped", "abc", 7, -1, endThrough(","), 3, 3},
      {"previous match, predicate", "1ab2cd", -1, -1, with(&Value::selectPreviousMatch, isDigit), 3,
       4},
      {"previous match before the begin", "1ab2cd", 3, 4,
       with(&Value::selectPreviousMatch, isDigit), 0, 1},
      {"previous match none", "abc", -1, -1, with(&Value::selectPreviousMatch, isDigit), 0, 0},
      {"previous match, set", "a,b;c", -1, -1, prevMatch(",;"), 3, 4},
      {"previous match, empty set", "abc", -1, -1, prevMatch(""), 0, 0},
      {"begin while, predicate", "ab12", 4, 4, with(&Value::extendBeginWhile, isDigit), 2, 4},
      {"begin while, all match", "12", 2, 2, with(&Value::extendBeginWhile, isDigit), 0, 2},
      {"begin while, set", "ab12", 4, 4, beginWhile(digits), 2, 4},
      {"begin while, empty set goes to 0", "ab12", 4, 4, beginWhile(""), 0, 4},
      {"begin while, origin at 0", "ab", 0, 0, beginWhile("a"), 0, 0},
      {"begin while, stale end is clamped", "abc", 10, 10, with(&Value::extendBeginWhile, isDigit),
       3, 3},
      {"begin until, predicate", "a1bc", 4, 4, with(&Value::extendBeginUntil, isDigit), 2, 4},
      {"begin until none", "abc", 3, 3, with(&Value::extendBeginUntil, isDigit), 0, 3},
      {"begin until, set", "a;bc", 4, 4, beginUntil(",;"), 2, 4},
      {"begin through, predicate", "a1bc", 4, 4, with(&Value::extendBeginThrough, isDigit), 1, 4},
      {"begin through none", "abc", 3, 3, with(&Value::extendBeginThrough, isDigit), 0, 3},
      {"begin through, set", "a,bc", 4, 4, beginThrough(","), 1, 4},
      {"null predicate is the set \"0\"", "a0b", -1, -1, with(&Value::selectNextMatch, nullptr), 1,
       2},
      {"null predicate, end while", "00x", 0, 0, with(&Value::extendEndWhile, nullptr), 0, 2},
      {"null predicate, previous match", "0a0b", -1, -1, with(&Value::selectPreviousMatch, nullptr),
       2, 3},
      {"null predicate, begin through", "a0b", 3, 3, with(&Value::extendBeginThrough, nullptr), 1,
       3},
  });
}

TEST(CharSearch, NumberValueIsSearchedAsItsText) {
  // Searching converts the number in place: afterwards the value is tagged Text and holds "125",
  // and the offsets count in that text, with '2' at 1 to 2.
  Value v(125);
  v.selectNextMatch("2");
  EXPECT_EQ(std::make_pair(v.selBegin, v.selEnd), std::make_pair(1, 2));
  EXPECT_EQ(v.tag, Text);
  EXPECT_EQ(textOf(v), "125");
}

TEST(TextSearch, FindAndExtend) {
  // The operations take the pattern as a non-const Blob reference, so it has to be a named object.
  // Making it inside the lambda gives each run a pattern that no earlier search has touched.
  auto call = [](void (Value::*op)(Blob &), const char *pattern) {
    return [op, pattern](Value &v) {
      Blob p(pattern);
      (v.*op)(p);
    };
  };
  // "ab" occurs at 2 and at 5 in these seven bytes, so a caret at 3 must skip the first
  // occurrence, and a failed forward search ends as a caret at 7.
  const char *hay = "xxabyab";
  // A backward match must end at or before the origin: in "abab" from 3, the match at 2 would end
  // at 4, so the one at 0 is expected. An empty pattern counts as not found in both directions.
  // When an extending form finds nothing, it moves its side to the text's limit and keeps the
  // other side. Ignoring case affects letters alone: 0xC1 and 0xE1 are as far apart as 'A' and 'a'
  // but stay different.
  expectCases({
      {"next from caret 0", hay, 0, 0, call(&Value::findNext, "ab"), 2, 4},
      {"next from caret 3", hay, 3, 3, call(&Value::findNext, "ab"), 5, 7},
      {"next with no selection", hay, -1, -1, call(&Value::findNext, "ab"), 2, 4},
      {"next at the last position", "xxab", 0, 0, call(&Value::findNext, "ab"), 2, 4},
      {"next whole text", "ab", 0, 0, call(&Value::findNext, "ab"), 0, 2},
      {"next not found", hay, 0, 0, call(&Value::findNext, "ba"), 7, 7},
      {"next pattern longer than text", "ab", 0, 0, call(&Value::findNext, "abc"), 2, 2},
      {"next empty pattern", hay, 0, 0, call(&Value::findNext, ""), 7, 7},
      {"next in empty text", "", -1, -1, call(&Value::findNext, "a"), 0, 0},
      {"next is case exact", "xaBy", 0, 0, call(&Value::findNext, "AB"), 4, 4},
      {"next no case", "xaBy", 0, 0, call(&Value::findNextNoCase, "AB"), 1, 3},
      {"next no case, high bytes equal only themselves", "\xC1\x61\xE1", 0, 0,
       call(&Value::findNextNoCase, "\xE1"), 2, 3},
      {"previous from the end", "abxab", 5, 5, call(&Value::findPrevious, "ab"), 3, 5},
      {"previous with no selection", "abxab", -1, -1, call(&Value::findPrevious, "ab"), 3, 5},
      {"previous must end at the origin", "abab", 3, 3, call(&Value::findPrevious, "ab"), 0, 2},
      {"previous at index 0", "abxx", 4, 4, call(&Value::findPrevious, "ab"), 0, 2},
      {"previous not found", "abxab", 5, 5, call(&Value::findPrevious, "ba"), 0, 0},
      {"previous pattern longer than text", "ab", 2, 2, call(&Value::findPrevious, "abc"), 0, 0},
      {"previous empty pattern", "ab", 2, 2, call(&Value::findPrevious, ""), 0, 0},
      {"previous no case", "abxaB", 5, 5, call(&Value::findPreviousNoCase, "AB"), 3, 5},
      {"end until text", "a=b;c", 0, 0, call(&Value::extendEndUntilText, ";"), 0, 3},
      {"end until text, not found", "a=b;c", 0, 0, call(&Value::extendEndUntilText, "#"), 0, 5},
      {"end until text keeps unset begin", "a=b;c", -1, -1, call(&Value::extendEndUntilText, ";"),
       -1, 3},
      {"end until text no case", "keyEND", 0, 0, call(&Value::extendEndUntilTextNoCase, "end"), 0,
       3},
      {"end through text", "a=b;c", 0, 0, call(&Value::extendEndThroughText, ";"), 0, 4},
      {"end through text, not found", "a=b;c", 1, 1, call(&Value::extendEndThroughText, "#"), 1, 5},
      {"end through text no case", "keyEND!", 0, 0, call(&Value::extendEndThroughTextNoCase, "end"),
       0, 6},
      {"begin until text", "a;b=c", 5, 5, call(&Value::extendBeginUntilText, ";"), 2, 5},
      {"begin until text, not found", "a;b=c", 5, 5, call(&Value::extendBeginUntilText, "#"), 0, 5},
      {"begin until text no case", "BEGINx", 6, 6, call(&Value::extendBeginUntilTextNoCase, "gin"),
       5, 6},
      {"begin through text", "a;b=c", 5, 5, call(&Value::extendBeginThroughText, ";"), 1, 5},
      {"begin through text, not found", "a;b=c", 4, 4, call(&Value::extendBeginThroughText, "#"), 0,
       4},
      {"begin through text no case", "BEGINx", 6, 6,
       call(&Value::extendBeginThroughTextNoCase, "gin"), 2, 6},
  });
}

// Texts longer than the inline area are borrowed, not copied, so the bytes
// around one belong to someone else: a search must not let them decide
// anything, nor read them (the sanitizer build catches an over-read of the
// exact-size heap buffer).
TEST(TextSearch, ReadsOnlyTheText) {
  const int32_t n = 40;
  std::unique_ptr<unsigned char[]> exact(new unsigned char[n]);
  std::memset(exact.get(), 'x', n);
  // Every byte of the text matches the first byte of this pattern, so a search keeps getting as
  // far as the second. At index 39 that second byte would lie at 40, just outside the buffer.
  Blob absent("xy");
  for (auto op : {&Value::findNext, &Value::findNextNoCase}) {
    Value v(exact.get(), n, Text);
    v.selBegin = v.selEnd = 0;
    (v.*op)(absent);
    EXPECT_EQ(std::make_pair(v.selBegin, v.selEnd), std::make_pair(n, n));
  }
  // No selection is set here, so the backward search starts from the text's end, next to the bytes
  // it must not read.
  for (auto op : {&Value::findPrevious, &Value::findPreviousNoCase}) {
    Value v(exact.get(), n, Text);
    (v.*op)(absent);
    EXPECT_EQ(std::make_pair(v.selBegin, v.selEnd), std::make_pair(0, 0));
  }

  // The text starts with LF and ends with CR; the bytes outside would pair
  // with them.
  const std::string around = "\r\n" + std::string(37, 'x') + "\r\n";
  // The value covers 39 bytes from the second one of around: LF at 0, 37 times 'x', CR at 38. A CR
  // lies just before it and an LF just after. As the bytes are borrowed, around has to outlive
  // this value.
  Value lines(around.data() + 1, static_cast<uint32_t>(around.size() - 2), Text);
  // Guards the checks below: if the value held a copy, its neighbours would not be the CR and LF
  // of around, and the results would say nothing about reading outside the text.
  ASSERT_TRUE(lines.isBorrowed());
  // The origin is on the final CR. Pairing it with the LF outside would give 38 to 40, past the
  // text's size of 39.
  lines.selBegin = lines.selEnd = 38;
  lines.selectNextLineBreak();
  EXPECT_EQ(std::make_pair(lines.selBegin, lines.selEnd), std::make_pair(38, 39));
  // The origin is just behind the leading LF. The break has to start at 0; pairing it with the CR
  // outside would move the begin to -1, which means unset.
  lines.selBegin = lines.selEnd = 1;
  lines.selectPreviousLineBreak();
  EXPECT_EQ(std::make_pair(lines.selBegin, lines.selEnd), std::make_pair(0, 1));
}

TEST(TextSearch, PatternNumberIsSearchedAsItsText) {
  Value v("a12b");
  // The pattern is a number as well as a Blob, and it has to match by its digits "12", found at 1
  // to 3, not by the bytes of the stored integer.
  Value pattern(12);
  v.findNext(pattern);
  EXPECT_EQ(std::make_pair(v.selBegin, v.selEnd), std::make_pair(1, 3));
}

// Quick search against the standard library on texts over small alphabets,
// where repeats make every shift-table entry matter. The alphabets mix both
// cases of letters and bytes at or above 0x80 for the no-case forms.
TEST(TextSearch, AgreesWithStringViewOnRandomTexts) {
  // The fixed seed makes a failing round come back on the next run. The engine's output is laid
  // down by the standard but the distribution's is not, so another standard library may produce
  // other texts.
  std::mt19937 rng(20240611u);
  const std::vector<std::string> alphabets = {"ab", "abc", "aAbB", "aA\xC1\xE1"};
  // Folds A to Z and nothing else. 0xC1 is left alone whether char is signed or not: it is either
  // negative, below 'A', or 193, above 'Z'.
  auto fold = [](std::string s) {
    for (char &c : s)
      if (c >= 'A' && c <= 'Z')
        c = static_cast<char>(c + 32);
    return s;
  };
  auto pick = [&rng](int hi) { return std::uniform_int_distribution<int>(0, hi)(rng); };
  for (int round = 0; round < 4000; ++round) {
    const std::string &alphabet = alphabets[static_cast<size_t>(round) % alphabets.size()];
    std::string hay, needle;
    // The length is drawn once, in the loop's initializer. It can be 0, and so can the pattern's
    // length below, so empty texts and empty patterns take part, as do patterns longer than the
    // text.
    for (int i = pick(24); i > 0; --i)
      hay += alphabet[static_cast<size_t>(pick(static_cast<int>(alphabet.size()) - 1))];
    for (int i = pick(5); i > 0; --i)
      needle += alphabet[static_cast<size_t>(pick(static_cast<int>(alphabet.size()) - 1))];
    const int32_t len = static_cast<int32_t>(hay.size());
    const int32_t n = static_cast<int32_t>(needle.size());
    // May equal the text's length, which tests a forward search with nothing left to look at.
    const int32_t origin = pick(len);
    const bool noCase = round % 2 == 1;
    const std::string h = noCase ? fold(hay) : hay;
    const std::string p = noCase ? fold(needle) : needle;
    SCOPED_TRACE("text '" + hay + "' pattern '" + needle + "' origin " + std::to_string(origin) +
                 (noCase ? " no case" : ""));

    std::pair<int32_t, int32_t> want{len, len};
    // The library finds an empty string at the origin itself, while findNext treats an empty
    // pattern as not found. The test for n > 0 below keeps the expectation in line with the
    // latter.
    size_t at = std::string_view(h).find(p, static_cast<size_t>(origin));
    if (n > 0 && n <= len && at != std::string_view::npos)
      want = {static_cast<int32_t>(at), static_cast<int32_t>(at) + n};
    Value forward(hay.c_str());
    forward.selBegin = forward.selEnd = origin;
    // Serves both the forward and the backward search, so the check also depends on a search
    // leaving its pattern usable. The alphabets hold no NUL, so the C string carries the whole
    // pattern.
    Blob pattern(needle.c_str());
    noCase ? forward.findNextNoCase(pattern) : forward.findNext(pattern);
    EXPECT_EQ(std::make_pair(forward.selBegin, forward.selEnd), want);

    want = {0, 0};
    if (n > 0 && n <= origin) {
      // rfind limits where a match starts, but the search limits where it ends, hence origin - n:
      // for "ab" in "abab" from 3 the limit is 1, and the match at 0 is expected. The condition n
      // <= origin keeps the difference from going negative, which as a size_t would become huge
      // and lift the limit.
      at = std::string_view(h).rfind(p, static_cast<size_t>(origin - n));
      if (at != std::string_view::npos)
        want = {static_cast<int32_t>(at), static_cast<int32_t>(at) + n};
    }
    Value backward(hay.c_str());
    backward.selBegin = backward.selEnd = origin;
    noCase ? backward.findPreviousNoCase(pattern) : backward.findPrevious(pattern);
    EXPECT_EQ(std::make_pair(backward.selBegin, backward.selEnd), want);
  }
}

// Longer texts: a forward search first scans for the pattern's least common
// byte (a letter in both cases when ignoring case) and goes over to Quick
// search where that byte turns out to be frequent. Texts of hundreds of
// bytes over small alphabets take both ways, the wide steps of the scan and
// their tails; 0xC1 and 0xE1 differ as 'A' and 'a' do but are no letters.
// Each text lies in a heap buffer of exactly its size, so that the sanitizer
// build catches a read past it.
TEST(TextSearch, LongTextsAgreeWithAPlainScan) {
  std::mt19937 rng(99u);
  auto pick = [&rng](int hi) { return std::uniform_int_distribution<int>(0, hi)(rng); };
  // '@' and '`' are 0x20 apart, as are 0x80 and 0xA0, just like a letter's two cases. A search
  // that folded case by flipping that bit without checking for a letter would wrongly treat them
  // as equal.
  const std::vector<std::string> alphabets = {
      "ab", "abc:", "aAbB", "aA\xC1\xE1zZ@`", "etaoin ETAOIN", "xyzXYZ019 ,", "qQ\x80\xA0"};
  auto fold = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
  // There are seven alphabets and two modes. As seven is odd, each alphabet comes up in even and
  // in odd rounds, and so both with and without case.
  for (int round = 0; round < 1200; ++round) {
    const std::string &alphabet = alphabets[static_cast<size_t>(round) % alphabets.size()];
    const bool noCase = round % 2 == 1;
    auto randomText = [&](int n) {
      std::string t;
      for (int i = 0; i < n; ++i)
        t += alphabet[static_cast<size_t>(pick(static_cast<int>(alphabet.size()) - 1))];
      return t;
    };
    // At least 100 bytes, so taking up to 70 from the end below cannot go negative.
    const std::string hay = randomText(100 + pick(3000));
    std::string needle;
    switch (pick(2)) {
    case 0: // a piece of the text, so that it occurs
      // The start may be close to the text's end, where substr cuts the piece short, but at least
      // one byte remains. The piece may also lie before the origin, so a match is not certain even
      // here.
      needle = hay.substr(static_cast<size_t>(pick(static_cast<int>(hay.size()) - 1)),
                          static_cast<size_t>(1 + pick(69)));
      break;
    case 1: // the end of the text
      needle = hay.substr(hay.size() - static_cast<size_t>(1 + pick(69)));
      break;
    default:
      // One to seven random bytes, which may or may not occur in the text.
      needle = randomText(1 + pick(6));
      break;
    }
    const int32_t len = static_cast<int32_t>(hay.size());
    const int32_t n = static_cast<int32_t>(needle.size());
    const int32_t origin = pick(len);

    // The expectation comes from comparing at each position from the origin on. This needs no
    // guard for an empty pattern, since the cases above yield at least one byte; with none, the
    // inner loop would report a match at the origin at once.
    std::pair<int32_t, int32_t> want{len, len};
    for (int32_t at = origin; at + n <= len; ++at) {
      bool same = true;
      for (int32_t i = 0; i < n && same; ++i) {
        auto a = static_cast<unsigned char>(hay[static_cast<size_t>(at + i)]);
        auto b = static_cast<unsigned char>(needle[static_cast<size_t>(i)]);
        same = noCase ? fold(a) == fold(b) : a == b;
      }
      if (same) {
        want = {at, at + n};
        break;
      }
    }

    // A std::string keeps a terminator behind its content, so reading one byte too far in hay
    // itself would go unnoticed. The buffer is declared before the value that uses it and is
    // therefore freed after it.
    std::unique_ptr<unsigned char[]> exact(new unsigned char[hay.size()]);
    std::memcpy(exact.get(), hay.data(), hay.size());
    Value v(exact.get(), static_cast<uint32_t>(len), Text);
    v.selBegin = v.selEnd = origin;
    Blob pattern(needle.c_str());
    noCase ? v.findNextNoCase(pattern) : v.findNext(pattern);
    // The message gives the round instead of the text, which can be 3100 bytes long; with the
    // fixed seed, the round number is enough to find the case again.
    EXPECT_EQ(std::make_pair(v.selBegin, v.selEnd), want)
        << "round " << round << ", pattern length " << n << ", origin " << origin
        << (noCase ? ", no case" : "");
  }
}

// Hands out its content in fixed pieces, as a file stream does.
class PiecewiseBlob : public Blob {
public:
  explicit PiecewiseBlob(std::vector<std::string> pieces) : pieces_(std::move(pieces)) {}
  // Goes back to the first piece, so the same object can be read again from the start. With no
  // pieces at all it returns false.
  bool startReading() override {
    next_ = 0;
    return nextPiece(false);
  }
  // False means that no piece is left, and the content then stays as the last piece left it. With
  // append the new piece goes behind the present content, otherwise it replaces it.
  bool nextPiece(bool append) override {
    if (next_ == pieces_.size())
      return false;
    // An empty piece is handed out like the others and returns true, so a reader may not take an
    // empty content for the end.
    const std::string &piece = pieces_[next_++];
    if (append)
      appendBytes(*this, piece.data(), static_cast<uint32_t>(piece.size()));
    else
      setText(piece.data(), static_cast<uint32_t>(piece.size()));
    return true;
  }

private:
  std::vector<std::string> pieces_;
  // Index of the piece to hand out next; equal to the number of pieces once all are used up.
  size_t next_ = 0;
};

TEST(Differences, FirstAndLast) {
  // The three helpers differ in the kind of operand they build: a Value for the text form, a Blob
  // that comes in several pieces, and a plain Blob that uses its inherited reading. Each operand
  // is made anew when the row runs.
  auto text = [](void (Value::*op)(Value &), const char *other) {
    return [op, other](Value &v) {
      Value o(other);
      (v.*op)(o);
    };
  };
  auto pieces = [](void (Value::*op)(Blob &), std::vector<std::string> other) {
    return [op, other](Value &v) {
      PiecewiseBlob o(other);
      (v.*op)(o);
    };
  };
  auto raw = [](void (Value::*op)(Blob &), const char *other) {
    return [op, other](Value &v) {
      Blob o(other);
      (v.*op)(o);
    };
  };
  using TextOp = void (Value::*)(Value &);
  using PiecesOp = void (Value::*)(Blob &);
  // selectFirstDifference exists for a Value and for a Blob operand, so its bare name does not say
  // which is meant. The declared type of each constant makes that choice.
  const TextOp first = &Value::selectFirstDifference;
  const TextOp firstNoCase = &Value::selectFirstDifferenceNoCase;
  const TextOp last = &Value::selectLastDifference;
  const PiecesOp firstPieces = &Value::selectFirstDifference;
  const PiecesOp firstPiecesNoCase = &Value::selectFirstDifferenceNoCase;
  // A differing byte is selected, but when either text runs out the result is a caret. Offsets
  // count in the searched value: "xxabc" from 2 against "abd" differs at 4 to 5. From the back,
  // the caret stands before the last byte left over, so "yxabc" against "abc" gives 1. The caret
  // forms take the begin of the first difference but the end of the last one. The row with "ab",
  // "", "cd", "ef" checks that matching goes on across an empty piece.
  expectCases({
      {"first: a byte differs", "abcd", 0, 0, text(first, "abXd"), 2, 3},
      {"first: other runs out", "abcd", 0, 0, text(first, "ab"), 2, 2},
      {"first: this runs out", "abcd", 0, 0, text(first, "abcdef"), 4, 4},
      {"first: equal texts", "abc", 0, 0, text(first, "abc"), 3, 3},
      {"first: from the forward origin", "xxabc", 1, 2, text(first, "abd"), 4, 5},
      {"first: empty other", "abc", 0, 0, text(first, ""), 0, 0},
      {"first no case", "abCd", 0, 0, text(firstNoCase, "ABcX"), 3, 4},
      {"first no case: high bytes", "a\xC1", 0, 0, text(firstNoCase, "A\xE1"), 1, 2},
      {"caret to first", "abcd", 0, 0, text(&Value::caretToFirstDifference, "abXd"), 2, 2},
      {"caret to first no case", "abcd", 0, 0, text(&Value::caretToFirstDifferenceNoCase, "ABXd"),
       2, 2},
      {"pieces: a byte differs", "abcdX", 0, 0, pieces(firstPieces, {"ab", "", "cd", "ef"}), 4, 5},
      {"pieces: other runs out", "abcdef", 0, 0, pieces(firstPieces, {"ab", "c"}), 3, 3},
      {"pieces: this runs out", "abcd", 0, 0, pieces(firstPieces, {"ab", "cd", "ef"}), 4, 4},
      {"pieces: no case", "AbCd", 0, 0, pieces(firstPiecesNoCase, {"ab", "cX"}), 3, 4},
      {"pieces: a plain value in one piece", "abcd", 0, 0, raw(firstPieces, "abXd"), 2, 3},
      {"pieces: caret to first", "abcd", 0, 0, pieces(&Value::caretToFirstDifference, {"a", "bX"}),
       2, 2},
      {"pieces: caret to first no case", "abcd", 0, 0,
       pieces(&Value::caretToFirstDifferenceNoCase, {"A", "BX"}), 2, 2},
      {"last: a byte differs", "xbc", 3, 3, text(last, "abc"), 0, 1},
      {"last: other runs out", "xabc", 4, 4, text(last, "abc"), 0, 0},
      {"last: other runs out, longer head", "yxabc", -1, -1, text(last, "abc"), 1, 1},
      {"last: this runs out", "abc", 3, 3, text(last, "zabc"), 0, 0},
      {"last: inside", "aXbc", -1, -1, text(last, "abc"), 1, 2},
      {"last: from the backward origin", "abcxx", 3, 5, text(last, "zbc"), 0, 1},
      {"last no case", "aBC", 3, 3, text(&Value::selectLastDifferenceNoCase, "xbc"), 0, 1},
      {"caret to last", "xbc", 3, 3, text(&Value::caretToLastDifference, "abc"), 1, 1},
      {"caret to last no case", "xBc", 3, 3, text(&Value::caretToLastDifferenceNoCase, "abC"), 1,
       1},
  });
}

// The pieces form reads the other's raw bytes; the text form its text.
TEST(Differences, PiecesFormComparesRawBytes) {
  // The stored double 2.0 starts with 0x00 or 0x40, depending on byte order, and neither is '2'
  // (0x32), so the first byte differs. The tag must still be Real afterwards: this form does not
  // convert its operand.
  Value v("2");
  Blob number(2.0);
  v.selectFirstDifference(number);
  EXPECT_EQ(std::make_pair(v.selBegin, v.selEnd), std::make_pair(0, 1));
  EXPECT_EQ(number.tag, Real);

  // The same number as a Value is compared by its text "2". Both texts run out together, which
  // gives a caret at 1.
  Value w("2");
  Value numberValue(2.0);
  w.selBegin = w.selEnd = 0;
  w.selectFirstDifference(numberValue);
  EXPECT_EQ(std::make_pair(w.selBegin, w.selEnd), std::make_pair(1, 1));
}

TEST(TextPredicates, WordChar) {
  struct Row {
    unsigned char b;
    bool word;
  };
  // High bytes are classed without their top bit: 0xE1 becomes 'a' and 0xB0 becomes '0', which
  // count, while 0x80 becomes NUL and 0xDF becomes '_', which do not. The byte is printed as an
  // int so that a failure shows its number and not a raw character.
  for (Row r : {Row{'a', true}, Row{'Z', true}, Row{'0', true}, Row{'9', true}, Row{'_', false},
                Row{' ', false}, Row{'-', false}, Row{0xE1, true}, Row{0xB0, true},
                Row{0x80, false}, Row{0xDF, false}})
    EXPECT_EQ(isWordChar(r.b), r.word) << int(r.b);
}

TEST(TextPredicates, SelectionPositions) {
  struct Row {
    const char *name;
    const char *text;
    int32_t begin;
    int32_t end;
    bool atEnd;
    bool reaches;
    bool atStart;
  };
  // A selection from 1 to 3 in "abc" reaches the end without being at it, since its begin is still
  // inside; a caret at 3 is both. Offsets beyond the text count as the end. An unset selection is
  // at the start and not at the end, even in an empty text, whereas a caret at 0 there satisfies
  // all three.
  const Row rows[] = {
      {"unset", "abc", -1, -1, false, false, true},
      {"caret at 0", "abc", 0, 0, false, false, true},
      {"inside", "abc", 1, 2, false, false, false},
      {"selection to the end", "abc", 1, 3, false, true, false},
      {"caret at the end", "abc", 3, 3, true, true, false},
      {"beyond the end", "abc", 5, 6, true, true, false},
      {"empty text, unset", "", -1, -1, false, false, true},
      {"empty text, caret", "", 0, 0, true, true, true},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    Value v(r.text);
    v.selBegin = r.begin;
    v.selEnd = r.end;
    EXPECT_EQ(isAtEnd(v), r.atEnd);
    EXPECT_EQ(reachesEnd(v), r.reaches);
    EXPECT_EQ(isAtStart(v), r.atStart);
  }
}

TEST(TextPredicates, SelectionEquals) {
  Value v("hello world");
  EXPECT_TRUE(selectionEquals(v, "hello world")) << "no selection compares the whole text";
  v.selBegin = 6;
  v.selEnd = 11;
  EXPECT_TRUE(selectionEquals(v, "world"));
  EXPECT_FALSE(selectionEquals(v, "World"));
  // A matching beginning is not enough; the lengths have to agree too.
  EXPECT_FALSE(selectionEquals(v, "worl"));
  Blob other("world");
  EXPECT_TRUE(selectionEquals(v, other));
  // Comparing, with a literal or with a Blob, leaves the selection where it was.
  EXPECT_EQ(std::make_pair(v.selBegin, v.selEnd), std::make_pair(6, 11));
}

TEST(TextPredicates, FirstByte) {
  struct Row {
    const char *name;
    const char *text;
    Blob set;
    bool in;
    bool punctuation;
  };
  // Passed with an explicit length of 1, because a set written as a C string would end at the NUL
  // and be empty.
  const char nul = '\0';
  // An empty text is treated as if its first byte were 0, so it is in a set that contains that
  // byte and in no other. Punctuation is judged on the whole byte, unlike word characters: 0xAC
  // without its top bit would be a comma (0x2C), yet the row expects false.
  Row rows[] = {
      {"first byte in set", "abc", Blob("xa"), true, false},
      {"first byte not in set", "abc", Blob("bc"), false, false},
      {"punctuation first", ",x", Blob(","), true, true},
      {"empty text is byte 0", "", Blob(&nul, 1, Text), true, false},
      {"empty text, set without 0", "", Blob("ab"), false, false},
      {"empty set", "abc", Blob(""), false, false},
      {"high byte is not punctuation", "\xAC", Blob("\xAC"), true, false},
      {"tilde", "~", Blob("-"), false, true},
  };
  for (Row &r : rows) {
    SCOPED_TRACE(r.name);
    Value v(r.text);
    EXPECT_EQ(firstCharIn(v, r.set), r.in);
    EXPECT_EQ(startsWithPunctuation(v), r.punctuation);
  }
}

} // namespace
