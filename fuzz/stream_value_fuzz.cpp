// A file stream against a plain value holding the same text: a sequence of
// selections, replacements, searches, scans, line walks and transforms
// decoded from the input is applied to both.
//
// Invariants, after every operation:
// - the stream's whole logical content, its total length and the copy of
//   its selection equal the plain value's;
// - a replacement with the stream itself or with a view of a part of it
//   acts as with a copy of that text;
// - the selection equals the plain value's, except where the stream's form
//   differs by design: selectFromBegin with a negative count and no begin
//   gives an empty caret at 0; extendTo and extendToInclude only grow the
//   selection, by the rules checked below;
// - when the stream is destroyed a named file holds the plain value's text
//   and no "(new)" file is left behind.
// Pieces of 1 to 8 bytes and thresholds of a few bytes put line breaks and
// matches across pieces and windows and make the edits merge and commit.
#include "byte_reader.h"
#include "fuzz_check.h"
#include "real_lists.h"

#include "dvl/core/value.h"
#include "dvl/io/stream.h"
#include "dvl/io/stream_selection.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

using fuzz::bytesOf;
using fuzz::printable;

namespace {

// Letters of both cases, digits, blanks, a point, line breaks and a byte
// above 0x7F, so that the scans, searches and case forms have work to do.
const char alphabet[] = "abAB0 9\t.\r\n\r\n\xC1";
constexpr int alphabetSize = static_cast<int>(sizeof alphabet) - 1;

const std::string &scratchDir() {
  static const std::string dir = [] {
    char name[] = "/tmp/stream_value_fuzz.XXXXXX";
    if (mkdtemp(name) == nullptr)
      std::abort();
    return std::string(name);
  }();
  return dir;
}

std::string readFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

void writeFile(const std::string &path, const std::string &text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

bool exists(const std::string &path) {
  return access(path.c_str(), F_OK) == 0;
}

dvl::Value textValue(const std::string &t) {
  dvl::Value v;
  v.setText(t.data(), static_cast<uint32_t>(t.size()));
  return v;
}

std::string contentOf(dvl::Stream &s) {
  dvl::Value all;
  all.assign(s);
  return bytesOf(all);
}

int32_t clamp(int32_t n, int32_t low, int32_t high) {
  return n < low ? low : n > high ? high : n;
}

struct Run {
  dvl::Stream &s;
  dvl::Value &model;
  fuzz::ByteReader &in;
  std::string trail; // the operations so far, for the failure message

  int32_t length() { return static_cast<int32_t>(model.size); }
  std::string modelText() { return bytesOf(model); }
  void note(const std::string &what) { trail += " " + what; }

  // A position from -2 to the length + 2.
  int32_t position() { return static_cast<int32_t>(in.next() % (length() + 5)) - 2; }

  std::string shortText(int most) {
    int n = in.next() % (most + 1);
    std::string t;
    for (int i = 0; i < n; ++i)
      t += alphabet[in.next() % alphabetSize];
    return t;
  }

  // Mostly a part of the text itself, so that it is found.
  std::string pattern() {
    std::string t = modelText();
    uint8_t how = in.next();
    if (how % 4 == 0 || t.empty())
      return shortText(4);
    size_t from = in.next() % t.size();
    size_t n = 1 + in.next() % 5;
    std::string p = t.substr(from, n);
    if (how % 4 == 1)
      for (char &c : p)
        c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    return p;
  }

  void checkSameSelection() {
    FUZZ_CHECK(s.selectionBegin() == model.selBegin && s.selectionEnd() == model.selEnd,
               "selection [", s.selectionBegin(), ", ", s.selectionEnd(), ") against [",
               model.selBegin, ", ", model.selEnd, ") after", trail, " on ",
               printable(modelText()));
  }
  void adoptSelection() {
    model.selBegin = s.selectionBegin();
    model.selEnd = s.selectionEnd();
  }

  void place() {
    int32_t n = position();
    int32_t b0 = s.selectionBegin();
    int32_t e0 = s.selectionEnd();
    switch (in.next() % 14) {
    case 0:
      note("setCaret(" + std::to_string(n) + ")");
      s.setCaret(n), model.setCaret(n);
      break;
    case 1:
      note("moveBegin(" + std::to_string(n / 2) + ")");
      s.moveBegin(n / 2), model.moveBegin(n / 2);
      break;
    case 2:
      note("moveEnd(" + std::to_string(n / 2) + ")");
      s.moveEnd(n / 2), model.moveEnd(n / 2);
      break;
    case 3:
      note("moveCaret(" + std::to_string(n / 2) + ")");
      s.moveCaret(n / 2), model.moveCaret(n / 2);
      break;
    case 4: {
      int32_t k = n / 2;
      note("selectFromBegin(" + std::to_string(k) + ")");
      s.selectFromBegin(k), model.selectFromBegin(k);
      if (k < 0 && b0 < 0) {
        // An unset begin counts as 0 here, not as the length.
        FUZZ_CHECK(s.selectionBegin() == 0 && s.selectionEnd() == 0, "selection [",
                   s.selectionBegin(), ", ", s.selectionEnd(), ") after", trail);
        adoptSelection();
      }
      break;
    }
    case 5:
      note("selectFromEnd(" + std::to_string(n / 2) + ")");
      s.selectFromEnd(n / 2), model.selectFromEnd(n / 2);
      break;
    case 6: {
      note("extendTo(" + std::to_string(n) + ")");
      s.extendTo(n);
      if (b0 >= 0 && e0 >= 0) {
        // Only grows: past the end it moves the end, before the begin it
        // puts the begin just after n.
        int32_t m = clamp(n, 0, length());
        int32_t b = b0, e = e0;
        if (m > e0)
          e = m;
        else if (m < b0)
          b = m + 1;
        FUZZ_CHECK(s.selectionBegin() == b && s.selectionEnd() == e, "selection [",
                   s.selectionBegin(), ", ", s.selectionEnd(), "), expected [", b, ", ", e,
                   ") after", trail);
      }
      adoptSelection();
      break;
    }
    case 7: {
      note("extendToInclude(" + std::to_string(n) + ")");
      s.extendToInclude(n);
      if (b0 >= 0 && e0 >= 0 && length() > 0) {
        int32_t m = clamp(n, 0, length() - 1);
        int32_t b = b0, e = e0;
        if (m >= e0)
          e = m + 1;
        else if (m < b0)
          b = m;
        FUZZ_CHECK(s.selectionBegin() == b && s.selectionEnd() == e, "selection [",
                   s.selectionBegin(), ", ", s.selectionEnd(), "), expected [", b, ", ", e,
                   ") after", trail);
      }
      adoptSelection();
      break;
    }
    case 8:
      note("selectAll");
      s.selectAll(), model.selectAll();
      break;
    case 9:
      note("caretToEnd");
      s.caretToEnd(), model.caretToEnd();
      break;
    case 10:
      note("collapseToEnd");
      s.collapseToEnd(), model.collapseToEnd();
      break;
    case 11:
      note("collapseToBegin");
      s.collapseToBegin(), model.collapseToBegin();
      break;
    case 12:
      note("extendToEnd/extendToStart");
      s.extendToEnd(), model.extendToEnd();
      s.extendToStart(), model.extendToStart();
      break;
    default:
      note("unselect");
      s.unselect(), model.unselect();
      break;
    }
    checkSameSelection();
  }

  void lines() {
    using Op = void (dvl::Value::*)();
    struct Named {
      const char *name;
      Op op;
    };
    static const Named ops[] = {
        {"selectFirstLine", &dvl::Value::selectFirstLine},
        {"selectNextLine", &dvl::Value::selectNextLine},
        {"selectNextLineBreak", &dvl::Value::selectNextLineBreak},
        {"selectToLineBreak", &dvl::Value::selectToLineBreak},
        {"caretToNextLine", &dvl::Value::caretToNextLine},
        {"selectPreviousLineBreak", &dvl::Value::selectPreviousLineBreak},
        {"selectFromLineBreak", &dvl::Value::selectFromLineBreak},
        {"caretToPreviousLineBreak", &dvl::Value::caretToPreviousLineBreak},
        {"selectPreviousLine", &dvl::Value::selectPreviousLine},
        {"selectLastLine", &dvl::Value::selectLastLine},
        {"selectNextWord", &dvl::Value::selectNextWord},
        {"selectPreviousWord", &dvl::Value::selectPreviousWord},
        {"selectNextChar", &dvl::Value::selectNextChar},
        {"selectLastChar", &dvl::Value::selectLastChar},
    };
    const Named &op = ops[in.next() % (sizeof ops / sizeof ops[0])];
    note(op.name);
    (s.*op.op)();
    (model.*op.op)();
    checkSameSelection();
  }

  void replace() {
    switch (in.next() % 7) {
    case 5: {
      // The stream itself, read while it is being replaced; kept short, as
      // each such replacement may double the text.
      if (length() > 120)
        break;
      note("replaceSelection(itself)");
      s.replaceSelection(s);
      model.replaceSelection(model);
      break;
    }
    case 6: {
      // Another part of the same stream, through a view of its selection.
      int32_t b = s.selectionBegin();
      int32_t e = s.selectionEnd();
      int32_t from = position();
      s.setCaret(from), model.setCaret(from);
      s.moveEnd(5), model.moveEnd(5);
      checkSameSelection();
      dvl::StreamSelection view(s);
      dvl::Value expected = model.copySelection();
      s.selBegin = model.selBegin = b;
      s.selEnd = model.selEnd = e;
      note("replaceSelection(own part from " + std::to_string(from) + ")");
      s.replaceSelection(view);
      model.replaceSelection(expected);
      break;
    }
    case 0: {
      note("deleteSelection");
      // With no begin the stream deletes nothing: its replacement puts the
      // begin at the end; the plain value is given the same begin.
      if (model.selBegin < 0)
        model.selBegin = model.selEnd < 0 ? length() : model.selEnd;
      std::string before = modelText();
      bool unset = s.selectionBegin() < 0;
      s.deleteSelection(), model.deleteSelection();
      if (unset)
        FUZZ_CHECK(contentOf(s) == before, "deleteSelection with no begin changed the file after",
                   trail);
      break;
    }
    case 1: {
      std::string t = shortText(5);
      note("replaceAndSelect(\"" + printable(t) + "\")");
      s.replaceAndSelect(t.c_str()), model.replaceAndSelect(t.c_str());
      break;
    }
    case 2:
      note("flush");
      s.flush();
      break;
    default: {
      std::string t = shortText(6);
      dvl::Value a = textValue(t);
      dvl::Value b = textValue(t);
      note("replaceSelection(\"" + printable(t) + "\")");
      s.replaceSelection(a), model.replaceSelection(b);
      break;
    }
    }
    checkSameSelection();
  }

  void search() {
    using Op = void (dvl::Value::*)(dvl::Blob &);
    struct Named {
      const char *name;
      Op op;
    };
    static const Named ops[] = {
        {"findNext", &dvl::Value::findNext},
        {"findNextNoCase", &dvl::Value::findNextNoCase},
        {"findPrevious", &dvl::Value::findPrevious},
        {"findPreviousNoCase", &dvl::Value::findPreviousNoCase},
        {"extendEndUntilText", &dvl::Value::extendEndUntilText},
        {"extendEndThroughText", &dvl::Value::extendEndThroughText},
        {"extendBeginUntilText", &dvl::Value::extendBeginUntilText},
        {"extendBeginThroughText", &dvl::Value::extendBeginThroughText},
    };
    const Named &op = ops[in.next() % (sizeof ops / sizeof ops[0])];
    std::string p = pattern();
    dvl::Value a = textValue(p);
    dvl::Value b = textValue(p);
    note(std::string(op.name) + "(\"" + printable(p) + "\")");
    (s.*op.op)(a);
    (model.*op.op)(b);
    checkSameSelection();
  }

  void scan() {
    using PredicateOp = void (dvl::Value::*)(dvl::Predicate);
    using SetOp = void (dvl::Value::*)(dvl::Blob &);
    struct Named {
      const char *name;
      PredicateOp byPredicate;
      SetOp bySet;
    };
    static const Named ops[] = {
        {"selectNextMatch", &dvl::Value::selectNextMatch, &dvl::Value::selectNextMatch},
        {"extendEndWhile", &dvl::Value::extendEndWhile, &dvl::Value::extendEndWhile},
        {"extendEndUntil", &dvl::Value::extendEndUntil, &dvl::Value::extendEndUntil},
        {"extendEndThrough", &dvl::Value::extendEndThrough, &dvl::Value::extendEndThrough},
        {"selectPreviousMatch", &dvl::Value::selectPreviousMatch, &dvl::Value::selectPreviousMatch},
        {"extendBeginWhile", &dvl::Value::extendBeginWhile, &dvl::Value::extendBeginWhile},
        {"extendBeginUntil", &dvl::Value::extendBeginUntil, &dvl::Value::extendBeginUntil},
        {"extendBeginThrough", &dvl::Value::extendBeginThrough, &dvl::Value::extendBeginThrough},
    };
    const Named &op = ops[in.next() % (sizeof ops / sizeof ops[0])];
    if (in.next() % 3 == 0) {
      note(std::string(op.name) + "(isWordChar)");
      (s.*op.byPredicate)(dvl::isWordChar);
      (model.*op.byPredicate)(dvl::isWordChar);
    } else {
      // Empty, one byte (compared directly) or a few (a table).
      std::string set = shortText(3);
      dvl::Value a = textValue(set);
      dvl::Value b = textValue(set);
      note(std::string(op.name) + "(set \"" + printable(set) + "\")");
      (s.*op.bySet)(a);
      (model.*op.bySet)(b);
    }
    checkSameSelection();
  }

  void transform() {
    using Op = void (dvl::Value::*)();
    struct Named {
      const char *name;
      Op op;
    };
    static const Named ops[] = {
        {"toUpperCase", &dvl::Value::toUpperCase},
        {"toLowerCase", &dvl::Value::toLowerCase},
        {"trimBoth", &dvl::Value::trimBoth},
        {"trimLeading", &dvl::Value::trimLeading},
        {"trimTrailing", &dvl::Value::trimTrailing},
        {"collapseWhiteSpace", &dvl::Value::collapseWhiteSpace},
    };
    const Named &op = ops[in.next() % (sizeof ops / sizeof ops[0])];
    note(op.name);
    (s.*op.op)();
    (model.*op.op)();
    checkSameSelection();
  }

  void step() {
    switch (in.next() % 9) {
    case 0:
    case 1:
      place();
      break;
    case 2:
      lines();
      break;
    case 3:
    case 4:
      replace();
      break;
    case 5:
      search();
      break;
    case 6:
    case 7:
      scan();
      break;
    default:
      transform();
      break;
    }
    const std::string want = modelText();
    const std::string got = contentOf(s);
    FUZZ_CHECK(got == want, "content ", printable(got), " against ", printable(want), " after",
               trail);
    FUZZ_CHECK(s.totalLength() == length(), "total length ", s.totalLength(), " against ", length(),
               " after", trail);
    dvl::Value copied = s.copySelection();
    dvl::Value expected = model.copySelection();
    FUZZ_CHECK(bytesOf(copied) == bytesOf(expected), "selection copy ", printable(bytesOf(copied)),
               " against ", printable(bytesOf(expected)), " after", trail);
  }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz::ByteReader in(data, size);
  const uint8_t config = in.next();
  const bool named = (config & 1) == 0;
  const int32_t pieceSize = 1 + ((config >> 1) & 7);
  // Thresholds of 1 to 7 bytes commit all the time; 0 here keeps the edits
  // pending.
  const int32_t threshold = (config >> 4) & 7 ? (config >> 4) & 7 : 100000;

  std::string initial;
  {
    int n = in.next() % 41;
    for (int i = 0; i < n; ++i)
      initial += alphabet[in.next() % alphabetSize];
  }
  dvl::Value model = textValue(initial);
  model.tag = dvl::Text;

  const std::string path = scratchDir() + "/target.txt";
  std::remove(path.c_str());
  std::remove((path + "(new)").c_str());
  std::string trail;
  {
    std::unique_ptr<dvl::Stream> s;
    if (named) {
      writeFile(path, initial);
      s = std::make_unique<dvl::Stream>(path.c_str(), pieceSize, threshold);
    } else {
      s = std::make_unique<dvl::Stream>("", pieceSize, threshold);
      dvl::Value start = textValue(initial);
      s->replaceSelection(start);
      s->unselect();
    }
    FUZZ_CHECK(contentOf(*s) == initial, "the stream starts as ", printable(contentOf(*s)), " for ",
               printable(initial));
    Run run{*s, model, in, ""};
    for (int i = 0; i < 40 && !in.done(); ++i)
      run.step();
    trail = run.trail;
  }
  if (named) {
    const std::string file = readFile(path);
    FUZZ_CHECK(file == bytesOf(model), "the file holds ", printable(file), " against ",
               printable(bytesOf(model)), " after", trail);
    FUZZ_CHECK(!exists(path + "(new)"), "a (new) file is left after", trail);
  }
  return 0;
}
