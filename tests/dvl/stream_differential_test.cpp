// A file stream against a plain value: random selections and replacements
// applied to both must give the same content after every step, the same
// selection wherever the stream's operation does not differ by design, and
// the same file after the stream is gone. Small pieces and thresholds make
// the stream merge, commit and rewrite its pending edits all the time.
#include "stream_test_files.h"

#include "dvl/io/stream_selection.h"

#include <functional>
#include <random>
#include <vector>

namespace dvl {
namespace {

class StreamDifferential : public StreamFiles {};

struct Config {
  const char *name;
  bool named;
  int32_t pieceSize;
  int32_t threshold;
  int sequences;
};

// Letters and line breaks, so that the line operations have work to do.
std::string randomText(std::mt19937 &rng, int maxLength) {
  static const char alphabet[] = "abcdefgh\r\n";
  std::uniform_int_distribution<int> length(0, maxLength);
  std::uniform_int_distribution<int> pick(0, int(sizeof alphabet) - 2);
  std::string t(size_t(length(rng)), ' ');
  for (char &c : t)
    c = alphabet[pick(rng)];
  return t;
}

struct EditRun {
  Stream &s;
  Value &model;
  std::mt19937 &rng;
  std::string sourcePath;
  std::string trail; // what was done, for the failure message

  int32_t position() {
    std::uniform_int_distribution<int32_t> d(-3, int32_t(model.size) + 3);
    return d(rng);
  }

  void expectSameSelection() {
    ASSERT_EQ(s.selectionBegin(), model.selBegin) << trail;
    ASSERT_EQ(s.selectionEnd(), model.selEnd) << trail;
  }

  // After an operation that differs by design: the model takes the
  // stream's selection, so that both go on from the same state.
  void adoptSelection() {
    model.selBegin = s.selectionBegin();
    model.selEnd = s.selectionEnd();
  }

  // The selection with the copy defaults, as a range.
  static std::pair<int32_t, int32_t> range(int32_t b, int32_t e, int32_t length) {
    return {b < 0 ? 0 : b, e < 0 ? length : e};
  }

  void placeSelection() {
    int32_t n = position();
    int32_t b0 = s.selectionBegin();
    int32_t e0 = s.selectionEnd();
    switch (std::uniform_int_distribution<int>(0, 15)(rng)) {
    case 0:
      trail += " setCaret(" + std::to_string(n) + ")";
      s.setCaret(n), model.setCaret(n);
      break;
    case 1:
      trail += " moveBegin(" + std::to_string(n / 2) + ")";
      s.moveBegin(n / 2), model.moveBegin(n / 2);
      break;
    case 2:
      trail += " moveEnd(" + std::to_string(n / 2) + ")";
      s.moveEnd(n / 2), model.moveEnd(n / 2);
      break;
    case 3:
      trail += " moveCaret(" + std::to_string(n / 2) + ")";
      s.moveCaret(n / 2), model.moveCaret(n / 2);
      break;
    case 4: {
      int32_t k = n / 2;
      trail += " selectFromBegin(" + std::to_string(k) + ")";
      bool differs = k < 0 && b0 < 0; // an unset begin counts as 0
      s.selectFromBegin(k), model.selectFromBegin(k);
      if (differs) {
        EXPECT_EQ(s.selectionEnd(), 0) << trail;
        EXPECT_EQ(s.selectionBegin(), 0) << trail;
        adoptSelection();
      }
      break;
    }
    case 5:
      trail += " selectFromEnd(" + std::to_string(n / 2) + ")";
      s.selectFromEnd(n / 2), model.selectFromEnd(n / 2);
      break;
    case 6:
    case 7: {
      bool include = std::uniform_int_distribution<int>(0, 1)(rng) == 1;
      trail += (include ? " extendToInclude(" : " extendTo(") + std::to_string(n) + ")";
      auto before = range(b0, e0 >= 0 ? e0 : b0, int32_t(model.size));
      if (include)
        s.extendToInclude(n);
      else
        s.extendTo(n);
      // The stream's forms only grow the selection.
      auto after = range(s.selectionBegin(), s.selectionEnd(), int32_t(model.size));
      if (b0 >= 0) {
        EXPECT_LE(after.first, before.first) << trail;
        EXPECT_GE(after.second, before.second) << trail;
      }
      EXPECT_LE(after.first, after.second) << trail;
      adoptSelection();
      break;
    }
    case 8:
      trail += " selectAll";
      s.selectAll(), model.selectAll();
      break;
    case 9:
      trail += " caretToEnd";
      s.caretToEnd(), model.caretToEnd();
      break;
    case 10:
      trail += " collapseToEnd";
      s.collapseToEnd(), model.collapseToEnd();
      break;
    case 11:
      trail += " collapseToBegin";
      s.collapseToBegin(), model.collapseToBegin();
      break;
    case 12:
      trail += " extendToEnd/Start";
      s.extendToEnd(), model.extendToEnd();
      s.extendToStart(), model.extendToStart();
      break;
    case 13:
      trail += " unselect";
      s.unselect(), model.unselect();
      break;
    case 14:
      trail += " selectNextLine";
      s.selectNextLine(), model.selectNextLine();
      break;
    default:
      trail += " selectFirstLine/selectNextLineBreak";
      s.selectFirstLine(), model.selectFirstLine();
      expectSameSelection();
      s.selectNextLineBreak(), model.selectNextLineBreak();
      break;
    }
    expectSameSelection();
  }

  void replace() {
    switch (std::uniform_int_distribution<int>(0, 9)(rng)) {
    case 0: {
      // A stream of its own as a source delivered in pieces.
      std::string text = randomText(rng, 20);
      writeFile(sourcePath, text);
      Stream source(sourcePath.c_str(), 3, 8192);
      trail += " replace(stream \"" + text + "\")";
      s.replaceSelection(source);
      model.replaceSelection(source);
      break;
    }
    case 1: {
      // A part of a stream, through a view of its selection.
      std::string text = randomText(rng, 20);
      writeFile(sourcePath, text);
      Stream source(sourcePath.c_str(), 2, 8192);
      source.setCaret(int32_t(text.size() / 4));
      source.extendTo(int32_t(text.size()));
      StreamSelection view(source);
      Value expected = source.copySelection();
      trail += " replace(view)";
      s.replaceSelection(view);
      model.replaceSelection(expected);
      break;
    }
    case 2: {
      // The stream itself, read while it is being replaced.
      trail += " replace(itself)";
      s.replaceSelection(s);
      model.replaceSelection(model);
      break;
    }
    case 3: {
      // Another part of the same stream.
      int32_t b = s.selectionBegin();
      int32_t e = s.selectionEnd();
      int32_t from = position();
      s.setCaret(from), model.setCaret(from);
      s.moveEnd(5), model.moveEnd(5);
      StreamSelection view(s);
      Value expected = model.copySelection();
      s.selBegin = model.selBegin = b;
      s.selEnd = model.selEnd = e;
      trail += " replace(own part from " + std::to_string(from) + ")";
      s.replaceSelection(view);
      model.replaceSelection(expected);
      break;
    }
    case 4: {
      Value number(17);
      Value copy(17);
      trail += " replace(17)";
      s.replaceSelection(number);
      model.replaceSelection(copy);
      break;
    }
    case 5:
      trail += " flush";
      s.flush();
      break;
    default: {
      std::string text = randomText(rng, 9);
      Value a(text.c_str());
      Value b(text.c_str());
      trail += " replace(\"" + text + "\")";
      s.replaceSelection(a);
      model.replaceSelection(b);
      break;
    }
    }
    expectSameSelection();
  }

  void step() {
    if (std::uniform_int_distribution<int>(0, 2)(rng) == 0)
      replace();
    else
      placeSelection();
    if (::testing::Test::HasFatalFailure())
      return;
    ASSERT_EQ(contentOf(s), textOf(model)) << trail;
    ASSERT_EQ(s.totalLength(), int32_t(model.size)) << trail;
    Value copied = s.copySelection();
    Value expected = model.copySelection();
    ASSERT_EQ(textOf(copied), textOf(expected)) << trail;
  }
};

TEST_F(StreamDifferential, RandomEditsMatchAPlainValue) {
  const Config configs[] = {
      {"named, pieces of 7, threshold 5", true, 7, 5, 150},
      {"named, pieces of 7, edits kept pending", true, 7, 100000, 100},
      {"named, pieces of 1, threshold 2", true, 1, 2, 50},
      {"unnamed, pieces of 7, threshold 5", false, 7, 5, 100},
  };
  for (const Config &config : configs) {
    for (int sequence = 0; sequence < config.sequences; ++sequence) {
      SCOPED_TRACE(std::string(config.name) + ", sequence " + std::to_string(sequence));
      std::mt19937 rng(unsigned(1000 + sequence));
      std::string path = pathOf("target.txt");
      std::string initial = randomText(rng, 30);
      Value model(initial.c_str());
      model.tag = Text;
      std::string finalText;
      {
        std::unique_ptr<Stream> s;
        if (config.named) {
          writeFile(path, initial);
          s = std::make_unique<Stream>(path.c_str(), config.pieceSize, config.threshold);
        } else {
          s = std::make_unique<Stream>("", config.pieceSize, config.threshold);
          Value start(initial.c_str());
          s->replaceSelection(start);
          s->unselect();
        }
        EditRun run{*s, model, rng, pathOf("source.txt"), ""};
        for (int i = 0; i < 60 && !HasFatalFailure(); ++i)
          run.step();
        if (HasFatalFailure())
          return;
        finalText = contentOf(*s);
      }
      EXPECT_EQ(finalText, textOf(model));
      if (config.named) {
        EXPECT_EQ(readFile(path), textOf(model));
        EXPECT_FALSE(exists(path + "(new)"));
      }
    }
  }
}

} // namespace
} // namespace dvl
