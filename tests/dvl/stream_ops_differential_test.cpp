// The Value operations on a file stream against a plain value: random
// sequences of searches (forward, backward, substring, ignoring case),
// backward line-break scans, character scans, differences, transforms,
// writes, reads and field operations, applied to both, must leave the same
// content and, wherever the stream's operation does not differ by design,
// the same selection. Where it does differ, the stream's own behaviour is
// asserted and the plain value takes the stream's selection. Pieces of 1 to
// 8 bytes and small thresholds put patterns, line breaks and differences
// across piece and window boundaries and make the edits merge and commit.
#include "stream_test_files.h"

#include "dvl/io/stream_selection.h"

#include <cstring>
#include <memory>
#include <random>
#include <type_traits>

namespace dvl {
namespace {

// A seeded generator drives a stream and a plain Value through the same operations, and the two
// are compared as they go. OpsRun holds both sides; its step picks one family of operations, draws
// the arguments from the plain value's current text, notes them in the trail and applies them to
// both. After the family's own checks, step compares the whole content, the length and the copied
// selection. The test repeats this for several piece sizes and thresholds, then destroys the
// stream and compares the file on disk with the plain value.
class StreamOpsDifferential : public StreamFiles {};

// With named set, the stream works on a file that is read back at the end. Otherwise the initial
// text is put in through replaceSelection and there is no file to compare. A low threshold makes
// commits frequent, a threshold of 100000 keeps the edits pending.
struct Config {
  const char *name;
  bool named;
  int32_t pieceSize;
  int32_t threshold;
};

// Letters of both cases, digits and the bytes that the encoders, the path
// form, the white-space operations and the line scans care about.
const char Alphabet[] = "abAB0 9\t/\\%+.-,\r\n\r\n\xC1";

std::string randomText(std::mt19937 &rng, int maxLength) {
  std::uniform_int_distribution<int> length(0, maxLength);
  // The distribution includes both ends and sizeof counts the closing zero byte. With 20
  // characters sizeof is 21, so the last index drawn is 19 and the zero byte is never picked.
  std::uniform_int_distribution<int> pick(0, int(sizeof Alphabet) - 2);
  std::string t(size_t(length(rng)), ' ');
  for (char &c : t)
    c = Alphabet[pick(rng)];
  return t;
}

// A text value holding every byte of t (the decoders make zero bytes).
Value textValue(const std::string &t) {
  Value v;
  v.setText(t.data(), uint32_t(t.size()));
  return v;
}

bool isBlankOrSlash(unsigned char b) {
  return b == ' ' || b == '/';
}

// Finders for the field operations.
void nextMatchFinder(Value &v, Blob &sep) {
  v.selectNextMatch(sep);
}
void extendWhileFinder(Value &v, Blob &sep) {
  v.extendEndWhile(sep);
}
// The finder ignores the predicate it is given: the parameter is there only to fit the function
// type that the field operations take.
void nextWordFinder(Value &v, Predicate) {
  v.selectNextWord();
}
void extendUntilFinder(Value &v, Predicate sep) {
  v.extendEndUntil(sep);
}

// Both sides are held by reference and share one generator, so an argument is drawn once and
// handed to both. Drawing separately for the stream and for the model would compare two different
// operations. The methods write to the trail before they call the operation, so that a failure
// message ends with the step that caused it.
struct OpsRun {
  Stream &s;
  Value &model;
  std::mt19937 &rng;
  std::string otherPath;
  std::string trail; // what was done, for the failure message

  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
  bool chance(int inN) { return pick(inN) == 0; }
  std::string modelText() { return textOf(model); }
  int32_t length() { return int32_t(model.size); }
  // The range goes two beyond either end. For a text of 10 bytes it is -2 to 12, which takes in
  // negative positions, the end itself and positions past it.
  int32_t position() { return std::uniform_int_distribution<int32_t>(-2, length() + 2)(rng); }

  void note(const std::string &what) { trail += " " + what; }

  // A failed ASSERT leaves only this function, not the method that called it. The caller runs on,
  // and step looks for the fatal failure before it compares anything else.
  void expectSameSelection() {
    ASSERT_EQ(s.selectionBegin(), model.selBegin) << trail;
    ASSERT_EQ(s.selectionEnd(), model.selEnd) << trail;
  }
  // Called where the stream's selection is meant to differ, after the difference has been checked.
  // Without it the next operation would start from two different selections and fail for no reason
  // of its own.
  void adoptSelection() {
    model.selBegin = s.selectionBegin();
    model.selEnd = s.selectionEnd();
  }

  // Mostly a piece of the text itself, so that it is found, often across
  // pieces and windows; with case flipped now and then for the no-case
  // searches; sometimes anything, empty, or longer than the text.
  std::string pattern() {
    std::string t = modelText();
    switch (pick(8)) {
    case 0:
      return randomText(rng, 4);
    case 1:
      return std::string();
    case 2:
      return t + "x";
    default:
      break;
    }
    if (t.empty())
      return "a";
    // The start lies within the text and substr cuts the piece at the end: in "abcd" a start of 3
    // with n = 5 gives "d". The piece is therefore never empty here; the empty pattern has a case
    // of its own above.
    size_t from = size_t(pick(int(t.size())));
    size_t n = size_t(1 + pick(6));
    std::string p = t.substr(from, n);
    // All letters of the piece change case, so "aB0" becomes "Ab0". A no-case search still finds
    // it, while a search that minds case often finds nothing, so that outcome is compared too.
    if (chance(3)) {
      for (char &c : p) {
        if (c >= 'a' && c <= 'z')
          c = char(c - 32);
        else if (c >= 'A' && c <= 'Z')
          c = char(c + 32);
      }
    }
    return p;
  }

  std::string characterSet() {
    std::string set;
    int n = pick(5); // 0 (empty), 1 (direct comparison) or more (a table)
    for (int i = 0; i < n; ++i)
      set += Alphabet[pick(int(sizeof Alphabet) - 1)];
    return set;
  }

  Predicate predicate() {
    switch (pick(3)) {
    case 0:
      return isWordChar;
    case 1:
      return isBlankOrSlash;
    default:
      return nullptr; // stands for the set "0"
    }
  }

  void place() {
    int32_t n = position();
    // The moves take half of n, so with 10 bytes the distance runs from -1 to 6, backward as well
    // as forward. The default case sets a caret and then moves the end, which gives the later
    // operations a short range to work on.
    switch (pick(8)) {
    case 0:
      note("setCaret(" + std::to_string(n) + ")");
      s.setCaret(n), model.setCaret(n);
      break;
    case 1:
      note("moveEnd(" + std::to_string(n / 2) + ")");
      s.moveEnd(n / 2), model.moveEnd(n / 2);
      break;
    case 2:
      note("moveBegin(" + std::to_string(n / 2) + ")");
      s.moveBegin(n / 2), model.moveBegin(n / 2);
      break;
    case 3:
      note("selectAll");
      s.selectAll(), model.selectAll();
      break;
    case 4:
      note("unselect");
      s.unselect(), model.unselect();
      break;
    case 5:
      note("caretToEnd");
      s.caretToEnd(), model.caretToEnd();
      break;
    case 6:
      note("selectFromEnd(" + std::to_string(n / 2) + ")");
      s.selectFromEnd(n / 2), model.selectFromEnd(n / 2);
      break;
    default:
      note("setCaret/moveEnd");
      s.setCaret(n), model.setCaret(n);
      s.moveEnd(3), model.moveEnd(3);
      break;
    }
    expectSameSelection();
  }

  void search() {
    std::string p = pattern();
    // The operations take their pattern by non-const reference. With a copy for each side, nothing
    // that one call does to its pattern can reach the other call.
    Value a = textValue(p);
    Value b = textValue(p);
    using Op = void (Value::*)(Blob &);
    struct Named {
      const char *name;
      Op op;
    };
    // Pointers to members of Value serve both sides: called on the stream, they reach its own
    // override wherever the member is virtual. The stream is thus tested through the interface
    // that code holding only a Value would use.
    static const Named ops[] = {
        {"findNext", &Value::findNext},
        {"findNextNoCase", &Value::findNextNoCase},
        {"findPrevious", &Value::findPrevious},
        {"findPreviousNoCase", &Value::findPreviousNoCase},
        {"extendEndUntilText", &Value::extendEndUntilText},
        {"extendEndUntilTextNoCase", &Value::extendEndUntilTextNoCase},
        {"extendEndThroughText", &Value::extendEndThroughText},
        {"extendEndThroughTextNoCase", &Value::extendEndThroughTextNoCase},
        {"extendBeginUntilText", &Value::extendBeginUntilText},
        {"extendBeginUntilTextNoCase", &Value::extendBeginUntilTextNoCase},
        {"extendBeginThroughText", &Value::extendBeginThroughText},
        {"extendBeginThroughTextNoCase", &Value::extendBeginThroughTextNoCase},
    };
    const Named &op = ops[pick(int(sizeof ops / sizeof ops[0]))];
    switch (pick(6)) {
    case 0: {
      // The pattern is the stream's own selection, read through its buffer.
      note(std::string(op.name) + "(own selection)");
      // The view reads the selection of the very stream that is being searched, so the search
      // moves the buffer, and in the end the selection, that its pattern comes from. The plain
      // value gets a separate copy of its selection, taken before the search starts, as the
      // reference.
      StreamSelection view(s);
      Value same = model.copySelection();
      (s.*op.op)(view);
      (model.*op.op)(same);
      break;
    }
    case 1: {
      // The pattern comes in pieces from a stream of its own.
      note(std::string(op.name) + "(stream \"" + p + "\")");
      writeFile(otherPath, p);
      // The file must be written before the stream opens it. The stream lives only to the end of
      // this block, so the next step that writes to the same path does not meet it still open.
      Stream source(otherPath.c_str(), 1 + pick(3), 8192);
      (s.*op.op)(source);
      (model.*op.op)(b);
      break;
    }
    default:
      note(std::string(op.name) + "(\"" + p + "\")");
      (s.*op.op)(a);
      (model.*op.op)(b);
      break;
    }
    expectSameSelection();
  }

  void scan() {
    using PredicateOp = void (Value::*)(Predicate);
    using SetOp = void (Value::*)(Blob &);
    struct Named {
      const char *name;
      PredicateOp byPredicate;
      SetOp bySet;
    };
    // The same member name stands in both columns. The type of the column selects the overload,
    // the one for a predicate or the one for a set of characters.
    static const Named ops[] = {
        {"selectNextMatch", &Value::selectNextMatch, &Value::selectNextMatch},
        {"extendEndWhile", &Value::extendEndWhile, &Value::extendEndWhile},
        {"extendEndUntil", &Value::extendEndUntil, &Value::extendEndUntil},
        {"extendEndThrough", &Value::extendEndThrough, &Value::extendEndThrough},
        {"selectPreviousMatch", &Value::selectPreviousMatch, &Value::selectPreviousMatch},
        {"extendBeginWhile", &Value::extendBeginWhile, &Value::extendBeginWhile},
        {"extendBeginUntil", &Value::extendBeginUntil, &Value::extendBeginUntil},
        {"extendBeginThrough", &Value::extendBeginThrough, &Value::extendBeginThrough},
    };
    using Plain = void (Value::*)();
    struct NamedPlain {
      const char *name;
      Plain op;
    };
    // The backward line-break scans and the compositions built on the
    // scans.
    static const NamedPlain compositions[] = {
        {"selectPreviousLineBreak", &Value::selectPreviousLineBreak},
        {"selectFromLineBreak", &Value::selectFromLineBreak},
        {"caretToPreviousLineBreak", &Value::caretToPreviousLineBreak},
        {"selectPreviousLine", &Value::selectPreviousLine},
        {"selectLastLine", &Value::selectLastLine},
        {"selectPreviousWord", &Value::selectPreviousWord},
        {"selectLastWord", &Value::selectLastWord},
        {"selectNextWord", &Value::selectNextWord},
        {"selectFirstWord", &Value::selectFirstWord},
        {"selectLastChar", &Value::selectLastChar},
        {"selectNextChar", &Value::selectNextChar},
    };
    // Half of the scans are compositions; the other half divides evenly between predicates and
    // sets. The compositions matter because they chain several scans, where a wrong selection in
    // the middle would carry over into the next one.
    if (chance(2)) {
      const NamedPlain &op = compositions[pick(int(sizeof compositions / sizeof compositions[0]))];
      note(op.name);
      (s.*op.op)();
      (model.*op.op)();
    } else {
      const Named &op = ops[pick(int(sizeof ops / sizeof ops[0]))];
      if (chance(2)) {
        Predicate p = predicate();
        note(std::string(op.name) + "(predicate " +
             (p == nullptr      ? "null"
              : p == isWordChar ? "isWordChar"
                                : "isBlankOrSlash") +
             ")");
        (s.*op.byPredicate)(p);
        (model.*op.byPredicate)(p);
      } else {
        std::string set = characterSet();
        note(std::string(op.name) + "(set \"" + set + "\")");
        Value a(set.c_str());
        Value b(set.c_str());
        (s.*op.bySet)(a);
        (model.*op.bySet)(b);
      }
    }
    expectSameSelection();
  }

  // The other side: a variant of a part of the text, so that long common
  // runs end in a difference somewhere.
  std::string otherText() {
    std::string t = modelText();
    if (t.empty() || chance(5))
      return randomText(rng, 12);
    // A start of 2 in "abAB" gives "AB" when the rest is taken and "ab" when the front is taken.
    // The first shares its end with the text, which suits the search for the last difference; the
    // second shares its beginning. A start of 0 with the front gives an empty text.
    size_t from = size_t(pick(int(t.size())));
    std::string o = chance(2) ? t.substr(from) : t.substr(0, from);
    if (!o.empty() && chance(2))
      o[size_t(pick(int(o.size())))] = 'Z';
    if (chance(3))
      for (char &c : o)
        c = (c >= 'a' && c <= 'z') ? char(c - 32) : c;
    return o;
  }

  void difference() {
    std::string o = otherText();
    Value plain = textValue(o);
    writeFile(otherPath, o);
    // The piece size of the other stream is drawn separately from that of the stream under test.
    // The two sides then run out of bytes at different places, and the comparison has to go on in
    // the middle of a piece.
    Stream other(otherPath.c_str(), 1 + pick(8), 8192);
    bool noCase = chance(2);
    switch (pick(9)) {
    // The cast to Blob fixes the overload that takes any Blob. The next case passes the same
    // stream without a cast and leaves the choice to overload resolution, so the two cases can run
    // different code on equal bytes.
    case 0:
      note(std::string("selectFirstDifference") + (noCase ? "NoCase" : "") + "(stream pieces \"" +
           o + "\")");
      if (noCase)
        s.selectFirstDifferenceNoCase(static_cast<Blob &>(other)),
            model.selectFirstDifferenceNoCase(static_cast<Blob &>(plain));
      else
        s.selectFirstDifference(static_cast<Blob &>(other)),
            model.selectFirstDifference(static_cast<Blob &>(plain));
      break;
    case 1:
      note(std::string("selectFirstDifference") + (noCase ? "NoCase" : "") + "(stream text \"" + o +
           "\")");
      if (noCase)
        s.selectFirstDifferenceNoCase(other), model.selectFirstDifferenceNoCase(plain);
      else
        s.selectFirstDifference(other), model.selectFirstDifference(plain);
      break;
    case 2:
      note(std::string("selectFirstDifference") + (noCase ? "NoCase" : "") + "(\"" + o + "\")");
      if (noCase)
        s.selectFirstDifferenceNoCase(plain), model.selectFirstDifferenceNoCase(plain);
      else
        s.selectFirstDifference(plain), model.selectFirstDifference(plain);
      break;
    case 3:
      note(std::string("selectLastDifference") + (noCase ? "NoCase" : "") + "(stream \"" + o +
           "\")");
      if (noCase)
        s.selectLastDifferenceNoCase(other), model.selectLastDifferenceNoCase(plain);
      else
        s.selectLastDifference(other), model.selectLastDifference(plain);
      break;
    case 4:
      note(std::string("selectLastDifference") + (noCase ? "NoCase" : "") + "(\"" + o + "\")");
      if (noCase)
        s.selectLastDifferenceNoCase(plain), model.selectLastDifferenceNoCase(plain);
      else
        s.selectLastDifference(plain), model.selectLastDifference(plain);
      break;
    case 5:
      note("caretToFirstDifference(stream \"" + o + "\")");
      s.caretToFirstDifference(other), model.caretToFirstDifference(plain);
      break;
    case 6:
      note("caretToLastDifferenceNoCase(stream \"" + o + "\")");
      s.caretToLastDifferenceNoCase(other), model.caretToLastDifferenceNoCase(plain);
      break;
    case 7:
      // Here one object is both the target and the argument, so whatever the call does to its
      // selection or buffer happens to both at once. The text cannot differ from itself, and both
      // sides must agree on the selection that this leaves.
      note("selectLastDifference(itself)");
      s.selectLastDifference(s), model.selectLastDifference(model);
      break;
    default:
      note("selectFirstDifference(itself)");
      s.selectFirstDifference(static_cast<Blob &>(s)),
          model.selectFirstDifference(static_cast<Blob &>(model));
      break;
    }
    expectSameSelection();
  }

  void transform() {
    bool small = length() < 120; // keep the growing ones from running away
    int32_t width = pick(12);
    // From 120 bytes on only the first 11 cases are drawn. Repeating, encoding and aligning, which
    // can lengthen the text, come after them; without the limit, several such steps in one
    // sequence could build on each other.
    switch (pick(small ? 19 : 11)) {
    case 0:
      note("trimLeading");
      s.trimLeading(), model.trimLeading();
      break;
    case 1:
      note("trimTrailing");
      s.trimTrailing(), model.trimTrailing();
      break;
    case 2:
      note("trimBoth");
      s.trimBoth(), model.trimBoth();
      break;
    case 3:
      note("collapseWhiteSpace");
      s.collapseWhiteSpace(), model.collapseWhiteSpace();
      break;
    case 4:
      note("toLowerCase");
      s.toLowerCase(), model.toLowerCase();
      break;
    case 5:
      note("toUpperCase");
      s.toUpperCase(), model.toUpperCase();
      break;
    case 6:
      note("capitalizeWords");
      s.capitalizeWords(), model.capitalizeWords();
      break;
    case 7:
      note("urlDecode");
      s.urlDecode(), model.urlDecode();
      break;
    case 8: {
      std::string p = characterSet();
      note("fill(\"" + p + "\")");
      s.fill(p.c_str()), model.fill(p.c_str());
      break;
    }
    case 9: {
      std::string from = characterSet();
      std::string to = characterSet();
      note("translate(\"" + from + "\", \"" + to + "\")");
      // The selection is saved before the call because the check below needs to know which ends
      // were unset. A difference is accepted only in that case: with 10 bytes, a begin of -1 and
      // an end of 4, the stream must have [0, 4) selected. With both ends set, any difference is a
      // failure.
      int32_t b0 = model.selBegin;
      int32_t e0 = model.selEnd;
      s.translate(from.c_str(), to.c_str()), model.translate(from.c_str(), to.c_str());
      if (model.selBegin != s.selectionBegin() || model.selEnd != s.selectionEnd()) {
        // With nothing to translate a plain value keeps its selection as it
        // was; the stream leaves the editing defaults selected.
        ASSERT_TRUE(b0 < 0 || e0 < 0) << trail;
        EXPECT_EQ(s.selectionBegin(), b0 < 0 ? 0 : b0) << trail;
        EXPECT_EQ(s.selectionEnd(), e0 < 0 ? length() : e0) << trail;
        adoptSelection();
      }
      break;
    }
    case 10:
      note("formatFixed");
      s.formatFixed(width - 3), model.formatFixed(width - 3);
      break;
    case 11:
      note("urlEncode");
      s.urlEncode(), model.urlEncode();
      break;
    case 12:
      note("normalizePath");
      s.normalizePath(), model.normalizePath();
      break;
    case 13:
      note("repeat(" + std::to_string(width / 3 - 1) + ")");
      // The width is 0 to 11, so the count runs from -1 to 2. That covers a negative count, none,
      // one and a doubling of the selection.
      s.repeat(width / 3 - 1), model.repeat(width / 3 - 1);
      break;
    case 14:
      note("alignRight(" + std::to_string(width) + ")");
      s.alignRight(width), model.alignRight(width);
      break;
    case 15:
      note("alignLeft/center(" + std::to_string(width) + ")");
      s.alignLeft(width), model.alignLeft(width);
      // Centering works on what alignLeft has just left, in a field three wider than the one
      // before. The selections are compared once, after both calls.
      s.center(width + 3), model.center(width + 3);
      break;
    case 16:
      note("zeroFill(" + std::to_string(width) + ")");
      s.zeroFill(width), model.zeroFill(width);
      break;
    case 17:
      note("formatScientific(" + std::to_string(width / 3) + ")");
      s.formatScientific(width / 3), model.formatScientific(width / 3);
      break;
    default: {
      Value a(",");
      Value b(",");
      note("groupDigits(" + std::to_string(width / 2 - 3) + ")");
      // The argument runs from -3 to 2, so negative values and zero are tried as well. The
      // separators are two objects because the parameter may be touched by the call.
      s.groupDigits(width / 2 - 3, a), model.groupDigits(width / 2 - 3, b);
      break;
    }
    }
    expectSameSelection();
  }

  void write() {
    switch (pick(9)) {
    case 0: {
      std::string t = randomText(rng, 6);
      note("replaceAndSelect(\"" + t + "\")");
      s.replaceAndSelect(t.c_str()), model.replaceAndSelect(t.c_str());
      break;
    }
    case 1:
      note("putRaw(int)");
      // Both sides store the bytes of the same int as this machine lays them out, so the
      // comparison holds whatever the byte order.
      s.putRaw(0x0A416162), model.putRaw(0x0A416162);
      break;
    case 2:
      note("putRaw(short), putRaw(char)");
      s.putRaw(short(0x0D2F)), model.putRaw(short(0x0D2F));
      s.putRaw('x'), model.putRaw('x');
      break;
    case 3:
      note("putBytes");
      s.putBytes("a\r\nb", 4), model.putBytes("a\r\nb", 4);
      break;
    case 4: {
      note("deleteSelection");
      // With no begin the stream deletes nothing: its replacement puts the
      // begin at the end, and so does the plain value here.
      if (model.selBegin < 0)
        model.selBegin = model.selEnd < 0 ? length() : model.selEnd;
      std::string before = modelText();
      // This is read before the deletion, which changes the selection. With 10 bytes and both ends
      // unset, the plain value gets a begin of 10 and deletes an empty range, while the stream
      // must come to the same result from its unset begin.
      bool unset = s.selectionBegin() < 0;
      s.deleteSelection(), model.deleteSelection();
      if (unset) {
        EXPECT_EQ(contentOf(s), before) << trail;
      }
      break;
    }
    case 5:
      note("appendLineBreak");
      s.appendLineBreak(), model.appendLineBreak();
      break;
    case 6:
      note("ensureTrailingSlash");
      s.ensureTrailingSlash(), model.ensureTrailingSlash();
      break;
    default:
      note("reverseSelection");
      s.reverseSelection(), model.reverseSelection();
      break;
    }
    expectSameSelection();
  }

  // A stream reads at its begin and moves the begin forward, not past the
  // end; at the end, or with fewer bytes left than wanted, it gives zero.
  template <typename T> void expectRead(const char *name) {
    note(std::string("getRaw(") + name + ")");
    std::string t = modelText();
    int32_t b = model.selBegin < 0 ? 0 : model.selBegin;
    int32_t e = model.selEnd < 0 ? length() : model.selEnd;
    unsigned char expected[sizeof(T)] = {};
    // The bytes are taken from the text, not just from the selection. With 10 bytes and the
    // selection [3, 5), an int still reads bytes 3 to 6; at 8 only two bytes are left, and zero is
    // expected.
    if (b < e && size_t(b) + sizeof(T) <= t.size())
      std::memcpy(expected, t.data() + b, sizeof(T));
    T got;
    s.getRaw(got);
    T want;
    std::memcpy(&want, expected, sizeof(T));
    // Any byte other than zero reads as true, so a bool is compared by its truth and not by its
    // byte. The other types are compared byte by byte: random bytes can form a double that is not
    // a number, and such a value is not equal even to itself.
    if (std::is_same<T, bool>::value)
      EXPECT_EQ(bool(got), expected[0] != 0) << trail;
    else
      EXPECT_EQ(std::memcmp(&got, &want, sizeof(T)), 0) << trail;
    // The begin moves by the size of the type but stops at the end of the selection: an int read
    // at 3 in [3, 5) leaves 5, in [3, 9) it leaves 7. With nothing selected it stays. The sum is
    // formed in 64 bits so that it cannot overflow.
    int32_t next = b < e ? (int64_t(b) + int64_t(sizeof(T)) < e ? b + int32_t(sizeof(T)) : e) : b;
    EXPECT_EQ(s.selectionBegin(), next) << trail;
    EXPECT_EQ(s.selectionEnd(), model.selEnd) << trail;
    adoptSelection();
  }

  void read() {
    switch (pick(7)) {
    case 0:
      return expectRead<int>("int");
    case 1:
      return expectRead<short>("short");
    case 2:
      return expectRead<char>("char");
    case 3:
      return expectRead<unsigned char>("unsigned char");
    case 4:
      return expectRead<bool>("bool");
    case 5:
      return expectRead<double>("double");
    default: {
      note("getBytes");
      Value expected = model.copySelection();
      // getBytes is given no length, so the buffer is four bytes longer than the selection and
      // filled with '#'. For three selected bytes, the last four of seven must still be '#', which
      // shows a write past the end. Unlike getRaw, it must leave the selection as it was.
      std::string got(expected.size + 4, '#');
      int32_t b0 = s.selectionBegin();
      int32_t e0 = s.selectionEnd();
      s.getBytes(&got[0]);
      EXPECT_EQ(got, textOf(expected) + "####") << trail;
      EXPECT_EQ(s.selectionBegin(), b0) << trail;
      EXPECT_EQ(s.selectionEnd(), e0) << trail;
      return;
    }
    }
  }

  void field() {
    std::string sepText = characterSet();
    Value a(sepText.c_str());
    Value b(sepText.c_str());
    // Both numbers are 0 to 3 and drawn independently, so selectFields also gets a second number
    // below the first. Numbers beyond the last field come up often, as the texts are short.
    int32_t n = pick(4);
    int32_t m = pick(4);
    Predicate p = predicate();
    switch (pick(10)) {
    case 0:
      note("selectField(\"" + sepText + "\", " + std::to_string(n) + ")");
      s.selectField(a, n), model.selectField(b, n);
      break;
    case 1:
      note("selectField(predicate, " + std::to_string(n) + ")");
      s.selectField(p, n), model.selectField(p, n);
      break;
    case 2:
      note("selectFields(\"" + sepText + "\", " + std::to_string(n) + ", " + std::to_string(m) +
           ")");
      s.selectFields(a, n, m), model.selectFields(b, n, m);
      break;
    case 3:
      note("selectFields(predicate)");
      s.selectFields(p, n, m), model.selectFields(p, n, m);
      break;
    case 4: {
      // In about half of the runs the finder is null, so the behaviour without a finder is
      // compared as well.
      SetFinder finder = chance(2) ? nextMatchFinder : nullptr;
      note("selectToField(\"" + sepText + "\", finder, " + std::to_string(n) + ")");
      s.selectToField(a, finder, n), model.selectToField(b, finder, n);
      break;
    }
    case 5:
      note("selectFieldTo(\"" + sepText + "\", " + std::to_string(n) + ", finder)");
      s.selectFieldTo(a, n, extendWhileFinder), model.selectFieldTo(b, n, extendWhileFinder);
      break;
    case 6:
      note("selectBetween(set)");
      s.selectBetween(a, nextMatchFinder, extendWhileFinder);
      model.selectBetween(b, nextMatchFinder, extendWhileFinder);
      break;
    case 7:
      note("selectBetween(predicate)");
      s.selectBetween(p, nextWordFinder, extendUntilFinder);
      model.selectBetween(p, nextWordFinder, extendUntilFinder);
      break;
    case 8:
      note("selectToField/selectFieldTo(predicate)");
      s.selectToField(p, nextWordFinder, n), model.selectToField(p, nextWordFinder, n);
      // Two operations follow each other in this case. Comparing in between shows which of them
      // went wrong, and keeps the second from hiding a difference that the first has made.
      expectSameSelection();
      s.selectFieldTo(p, m, nullptr), model.selectFieldTo(p, m, nullptr);
      break;
    default: {
      SetFinder finder = chance(2) ? nextMatchFinder : nullptr;
      note("selectFieldOrApply");
      s.selectFieldOrApply(a, finder), model.selectFieldOrApply(b, finder);
      expectSameSelection();
      s.selectFieldOrApply(sepText.c_str(), nullptr);
      model.selectFieldOrApply(sepText.c_str(), nullptr);
      break;
    }
    }
    expectSameSelection();
  }

  void compareTexts() {
    std::string o = otherText();
    Value a = textValue(o);
    Value b = textValue(o);
    note("compareText(\"" + o + "\")");
    int fromStream = s.compareText(a);
    EXPECT_EQ(fromStream, model.compareText(b)) << trail;
    // One ordering, whichever side is asked.
    EXPECT_EQ(b.compareText(s), -fromStream) << trail;
    // The stream is compared with a view of its own selection, so both sides of the comparison
    // read through the same buffer at different positions.
    StreamSelection view(s);
    Value selected = model.copySelection();
    EXPECT_EQ(s.compareText(view), model.compareText(selected)) << trail;
  }

  void step() {
    // Placing and scanning have two of the eleven numbers each, the other families one. The
    // frequent placing keeps the selection moving, so that the operations do not all start from
    // where the last one ended.
    switch (pick(11)) {
    case 0:
    case 1:
      place();
      break;
    case 2:
      search();
      break;
    case 3:
    case 4:
      scan();
      break;
    case 5:
      difference();
      break;
    case 6:
      transform();
      break;
    case 7:
      write();
      break;
    case 8:
      read();
      break;
    case 9:
      field();
      break;
    default:
      compareTexts();
      break;
    }
    // Once the two sides have parted, the comparisons below would only repeat the failure. Failed
    // EXPECT checks are not fatal, so after those the step goes on.
    if (::testing::Test::HasFatalFailure())
      return;
    // Equal selections do not prove equal bytes, so the whole content is compared after each step,
    // whether the edits are still pending or already committed. The length and the copied
    // selection are asked for separately, as they are calls of their own and could disagree with
    // the content.
    ASSERT_EQ(contentOf(s), modelText()) << trail;
    ASSERT_EQ(s.totalLength(), length()) << trail;
    Value copied = s.copySelection();
    Value expected = model.copySelection();
    ASSERT_EQ(textOf(copied), textOf(expected)) << trail;
  }
};

TEST_F(StreamOpsDifferential, RandomOperationsMatchAPlainValue) {
  const Config configs[] = {
      {"named, pieces of 1, threshold 2", true, 1, 2},
      {"named, pieces of 2, edits kept pending", true, 2, 100000},
      {"named, pieces of 3, threshold 5", true, 3, 5},
      {"named, pieces of 5, threshold 9", true, 5, 9},
      {"named, pieces of 8, edits kept pending", true, 8, 100000},
      {"unnamed, pieces of 4, threshold 3", false, 4, 3},
      {"unnamed, pieces of 7, edits kept pending", false, 7, 100000},
  };
  for (const Config &config : configs) {
    for (int sequence = 0; sequence < 30; ++sequence) {
      SCOPED_TRACE(std::string(config.name) + ", sequence " + std::to_string(sequence));
      // The seed depends on the sequence alone, so a sequence starts from the same text in each
      // configuration, and a failure named by the trace comes back on the next run.
      std::mt19937 rng(unsigned(7000 + sequence));
      std::string path = pathOf("target.txt");
      std::string initial = randomText(rng, 40);
      Value model(initial.c_str());
      model.tag = Text;
      std::string finalText;
      {
        // The inner block ends the stream's life before the file is read back. Edits still
        // pending, as with a threshold of 100000, must reach the file by then. The final content
        // is taken inside the block, while the stream can still be asked.
        std::unique_ptr<Stream> s;
        if (config.named) {
          writeFile(path, initial);
          s = std::make_unique<Stream>(path.c_str(), config.pieceSize, config.threshold);
        } else {
          s = std::make_unique<Stream>("", config.pieceSize, config.threshold);
          Value start(initial.c_str());
          s->replaceSelection(start);
          // Filling the stream went through its selection. This drops whatever selection that
          // left, so that the run does not begin with a range that the plain value never had.
          s->unselect();
        }
        OpsRun run{*s, model, rng, pathOf("other.txt"), ""};
        for (int i = 0; i < 50 && !HasFatalFailure(); ++i)
          run.step();
        if (HasFatalFailure())
          return;
        finalText = contentOf(*s);
      }
      EXPECT_EQ(finalText, textOf(model));
      if (config.named) {
        // Destroying the stream must have left the complete text in the target, with no file of
        // the second name beside it.
        EXPECT_EQ(readFile(path), textOf(model));
        EXPECT_FALSE(exists(path + "(new)"));
      }
    }
  }
}

} // namespace
} // namespace dvl
