// Placing the selection by position, reading its position, and which hook
// each selection and editing operation runs.
#include "dvl/core/value.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace {

using dvl::Value;

// The length comes from size and not from a terminator, so a zero byte inside the value cannot cut
// the comparison short.
std::string textOf(Value &v) {
  return std::string(reinterpret_cast<const char *>(v.data()), v.size);
}

// One case of the table below: a text, a selection put in place by hand, one operation and the
// selection it must leave. A position of -1 stands for an unset side, before the operation as well
// as after it.
struct PlacementRow {
  const char *name;
  const char *text;
  int32_t begin, end; // the selection before
  std::function<void(Value &)> op;
  // Compared with the stored fields themselves, so a -1 here demands that the side is still unset;
  // a default such as 0 or the text length would fail.
  int32_t wantBegin, wantEnd;
};

// Positions are clamped to 0 and the text length, 5 for "hello", and the INT32_MIN and INT32_MAX
// rows check that a huge distance ends at such a limit instead of overflowing. Where a moved side
// passes the other one, the two change places: moveEnd(-3) on 2, 3 puts the end at 0, which gives
// 0, 2. An unset side takes part in that exchange with its -1, so moveBegin(1) on 2, -1 gives -1,
// 3.
TEST(SelectionPlacement, MovesOnlyTheSelection) {
  // The starting point depends on the direction: moveCaret(-2) counts from the begin, so 3, 4
  // becomes 1, 1, while moveCaret(1) counts from the end, so 1, 2 becomes 3, 3. The two extending
  // forms differ by one going forwards: on 1, 1 extendTo(4) ends at 4, but extendToInclude(2) ends
  // at 3 to take in the character at 2. With nothing set, selectFromBegin(2) starts at the front
  // and selectFromBegin(-2) counts back from the end of the text, giving 3, 5.
  const std::vector<PlacementRow> rows = {
      {"selectAll unset", "hello", -1, -1, [](Value &v) { v.selectAll(); }, 0, 5},
      {"selectAll caret", "hello", 2, 2, [](Value &v) { v.selectAll(); }, 0, 5},
      {"caretToStart", "hello", 2, 3, [](Value &v) { v.caretToStart(); }, 0, 0},
      {"caretToEnd", "hello", 2, 3, [](Value &v) { v.caretToEnd(); }, 5, 5},
      {"collapseToEnd set", "hello", 1, 3, [](Value &v) { v.collapseToEnd(); }, 3, 3},
      {"collapseToEnd unset end", "hello", 1, -1, [](Value &v) { v.collapseToEnd(); }, 5, -1},
      {"collapseToBegin set", "hello", 1, 3, [](Value &v) { v.collapseToBegin(); }, 1, 1},
      {"collapseToBegin unset begin", "hello", -1, 3, [](Value &v) { v.collapseToBegin(); }, -1, 0},
      {"extendToEnd", "hello", 1, 3, [](Value &v) { v.extendToEnd(); }, 1, 5},
      {"extendToEnd unset begin", "hello", -1, -1, [](Value &v) { v.extendToEnd(); }, -1, 5},
      {"extendToStart", "hello", 1, 3, [](Value &v) { v.extendToStart(); }, 0, 3},
      {"unselect", "hello", 1, 3, [](Value &v) { v.unselect(); }, -1, -1},

      {"setCaret below 0", "hello", 1, 3, [](Value &v) { v.setCaret(-3); }, 0, 0},
      {"setCaret past end", "hello", 1, 3, [](Value &v) { v.setCaret(1000); }, 5, 5},
      {"setCaret inside", "hello", -1, -1, [](Value &v) { v.setCaret(2); }, 2, 2},

      {"extendTo backwards", "hello", 5, 5, [](Value &v) { v.extendTo(2); }, 3, 5},
      {"extendTo forwards", "hello", 1, 1, [](Value &v) { v.extendTo(4); }, 1, 4},
      {"extendTo unset begin", "hello", -1, -1, [](Value &v) { v.extendTo(3); }, -1, 3},
      {"extendTo clamped", "hello", 1, 2, [](Value &v) { v.extendTo(100); }, 1, 5},

      {"extendToInclude forwards", "hello", 1, 1, [](Value &v) { v.extendToInclude(2); }, 1, 3},
      {"extendToInclude backwards", "hello", 4, 4, [](Value &v) { v.extendToInclude(2); }, 2, 4},
      {"extendToInclude negative", "hello", 3, 3, [](Value &v) { v.extendToInclude(-5); }, 0, 3},
      {"extendToInclude past end", "hello", -1, -1, [](Value &v) { v.extendToInclude(99); }, -1, 5},
      {"extendToInclude empty text", "", -1, -1, [](Value &v) { v.extendToInclude(0); }, -1, 0},
      {"extendToInclude empty, begin 0", "", 0, 0, [](Value &v) { v.extendToInclude(-1); }, -1, 0},

      {"moveCaret back", "hello", 3, 4, [](Value &v) { v.moveCaret(-2); }, 1, 1},
      {"moveCaret back past 0", "hello", 3, 4, [](Value &v) { v.moveCaret(-10); }, 0, 0},
      {"moveCaret back unset", "hello", -1, -1, [](Value &v) { v.moveCaret(-1); }, 0, 0},
      {"moveCaret forward", "hello", 1, 2, [](Value &v) { v.moveCaret(1); }, 3, 3},
      {"moveCaret forward unset", "hello", -1, -1, [](Value &v) { v.moveCaret(1); }, 5, 5},
      {"moveCaret INT32_MAX", "hello", 1, 2, [](Value &v) { v.moveCaret(INT32_MAX); }, 5, 5},
      {"moveCaret INT32_MIN", "hello", 3, 3, [](Value &v) { v.moveCaret(INT32_MIN); }, 0, 0},

      {"moveEnd forward", "hello", 1, 2, [](Value &v) { v.moveEnd(2); }, 1, 4},
      {"moveEnd before begin swaps", "hello", 2, 3, [](Value &v) { v.moveEnd(-3); }, 0, 2},
      {"moveEnd unset", "hello", -1, -1, [](Value &v) { v.moveEnd(2); }, -1, 2},
      {"moveEnd from begin", "hello", 2, -1, [](Value &v) { v.moveEnd(1); }, 2, 3},
      {"moveEnd INT32_MAX", "hello", 1, 2, [](Value &v) { v.moveEnd(INT32_MAX); }, 1, 5},
      {"moveEnd INT32_MIN", "hello", 1, 2, [](Value &v) { v.moveEnd(INT32_MIN); }, 0, 1},

      {"moveBegin unset end", "hello", 2, -1, [](Value &v) { v.moveBegin(1); }, -1, 3},
      {"moveBegin back", "hello", 2, 4, [](Value &v) { v.moveBegin(-1); }, 1, 4},
      {"moveBegin past end swaps", "hello", 1, 2, [](Value &v) { v.moveBegin(3); }, 2, 4},
      {"moveBegin unset", "hello", -1, -1, [](Value &v) { v.moveBegin(-1); }, -1, 4},
      {"moveBegin INT32_MIN", "hello", 2, 3, [](Value &v) { v.moveBegin(INT32_MIN); }, 0, 3},
      {"moveBegin INT32_MAX", "hello", 2, 3, [](Value &v) { v.moveBegin(INT32_MAX); }, 3, 5},

      {"selectFromBegin", "hello", 1, 1, [](Value &v) { v.selectFromBegin(2); }, 1, 3},
      {"selectFromBegin unset", "hello", -1, -1, [](Value &v) { v.selectFromBegin(2); }, -1, 2},
      {"selectFromBegin clamped", "hello", 1, 1, [](Value &v) { v.selectFromBegin(10); }, 1, 5},
      {"selectFromBegin back", "hello", 3, 3, [](Value &v) { v.selectFromBegin(-2); }, 1, 3},
      {"selectFromBegin back unset", "hello", -1, -1, [](Value &v) { v.selectFromBegin(-2); }, 3,
       5},
      {"selectFromBegin back clamped", "hello", 3, 4, [](Value &v) { v.selectFromBegin(-10); }, 0,
       3},
      {"selectFromBegin INT32_MAX", "hello", 2, 2, [](Value &v) { v.selectFromBegin(INT32_MAX); },
       2, 5},
      {"selectFromBegin INT32_MIN", "hello", 2, 2, [](Value &v) { v.selectFromBegin(INT32_MIN); },
       0, 2},

      {"selectFromEnd", "hello", 4, 4, [](Value &v) { v.selectFromEnd(2); }, 2, 4},
      {"selectFromEnd unset", "hello", -1, -1, [](Value &v) { v.selectFromEnd(2); }, 3, -1},
      {"selectFromEnd forward", "hello", 1, 1, [](Value &v) { v.selectFromEnd(-2); }, 1, 3},
      {"selectFromEnd forward unset", "hello", -1, -1, [](Value &v) { v.selectFromEnd(-2); }, 5, 5},
      {"selectFromEnd INT32_MIN", "hello", 1, 1, [](Value &v) { v.selectFromEnd(INT32_MIN); }, 1,
       5},
      {"selectFromEnd INT32_MAX", "hello", 3, 3, [](Value &v) { v.selectFromEnd(INT32_MAX); }, 0,
       3},

      // A selection left beyond the text by an assignment is brought back.
      {"stale extendToEnd", "hello", 7, 9, [](Value &v) { v.extendToEnd(); }, 5, 5},
      {"stale moveEnd", "hello", 7, 9, [](Value &v) { v.moveEnd(-1); }, 4, 5},
  };
  for (const PlacementRow &row : rows) {
    // The checks below sit on the same lines for every row, so only this name tells which row
    // failed.
    SCOPED_TRACE(row.name);
    Value v(row.text);
    // The fields are written directly because the placing operations clamp: setCaret could never
    // produce the stale 7, 9 in a text of 5 characters, nor a selection with just one side set.
    v.selBegin = row.begin;
    v.selEnd = row.end;
    row.op(v);
    EXPECT_EQ(v.selBegin, row.wantBegin);
    EXPECT_EQ(v.selEnd, row.wantEnd);
    // Placing the selection must leave the text alone, so the row's input is also the expected
    // content.
    EXPECT_EQ(textOf(v), row.text);
  }
}

TEST(SelectionPlacement, PositionsCountTheTextOfANumber) {
  Value v(146.5);
  v.selectAll();
  EXPECT_EQ(v.tag, dvl::Text);
  EXPECT_EQ(v.selEnd, 5);
}

// Comparing addresses shows that each function hands back the very object it was given and not a
// copy. The field checked after each call shows that the call also took effect: the selection goes
// from 2, 2 to 2, 6, back to 2, 2, then to 0, 2, 6, 6 and 0, 0.
TEST(SelectionPlacement, FreeFunctionsReturnTheValue) {
  Value v("abcdef");
  v.setCaret(2);
  EXPECT_EQ(&dvl::extendToEnd(v), &v);
  EXPECT_EQ(v.selEnd, 6);
  EXPECT_EQ(&dvl::collapseToBegin(v), &v);
  EXPECT_EQ(v.selEnd, 2);
  EXPECT_EQ(&dvl::extendToStart(v), &v);
  EXPECT_EQ(v.selBegin, 0);
  EXPECT_EQ(&dvl::caretToEnd(v), &v);
  EXPECT_EQ(v.selBegin, 6);
  EXPECT_EQ(&dvl::caretToStart(v), &v);
  EXPECT_EQ(v.selEnd, 0);
  // Each link must act on v itself, or the later steps would be lost on a copy. The caret at 1
  // becomes 1, 3 and then 1, 5, so the collapse that follows lands on 5 and not on the text's end
  // at 6.
  v.setCaretChained(1).moveEndChained(2).selectFromBeginChained(4);
  EXPECT_EQ(&dvl::collapseToEnd(v), &v);
  EXPECT_EQ(v.selBegin, 5);
  EXPECT_EQ(v.selEnd, 5);
}

// The begin, end and pointer accessors report an unset side as -1 or null, while selectionLength
// fills in defaults: an unset begin counts as 0 and an unset end as the text length. With nothing
// set that is 4 - 0 = 4.
TEST(SelectionPosition, ReportsStoredFieldsAndDefaultedLength) {
  Value v("abcd");
  EXPECT_EQ(v.selectionBegin(), -1);
  EXPECT_EQ(v.selectionEnd(), -1);
  EXPECT_EQ(v.selectionLength(), 4);
  EXPECT_EQ(v.beginPointer(), nullptr);
  EXPECT_EQ(v.endPointer(), nullptr);

  // Only the end is defaulted now, so the length is 4 - 1 = 3.
  v.selBegin = 1;
  EXPECT_EQ(v.selectionLength(), 3);
  EXPECT_EQ(v.selEnd, -1) << "the defaults are not written back";
  v.selEnd = 3;
  EXPECT_EQ(v.selectionLength(), 2);
  EXPECT_EQ(v.beginPointer(), v.data() + 1);
  EXPECT_EQ(v.endPointer(), v.data() + 3);
}

// Unlike selectAll on a number, asking for the pointers must leave the value a Real. The 8 is
// therefore a plain offset from data() and not a position in the three characters of "2.5".
TEST(SelectionPosition, PointersDoNotConvert) {
  Value v(2.5);
  v.selBegin = 0;
  v.selEnd = 8;
  EXPECT_EQ(v.beginPointer(), v.data());
  EXPECT_EQ(v.endPointer(), v.data() + 8);
  EXPECT_EQ(v.tag, dvl::Real);
}

// Counts the hooks an operation runs.
class HookCounter : public Value {
public:
  using Value::Value;
  // Kept apart from moves because an operation may run both hooks, as replaceAndSelect does, or
  // one hook twice, as trimBoth does.
  int changes = 0;
  int moves = 0;
  // Neither override calls the base version, so a hook does nothing here except count.
  void changed() override { ++changes; }
  void selectionMoved() override { ++moves; }
};

// The operation takes a HookCounter and not a Value copy, so the virtual calls made inside it
// arrive at the counting overrides.
struct HookRow {
  const char *name;
  const char *text;
  std::function<void(HookCounter &)> op;
  // Exact numbers: a hook that runs once too often fails the row just like one that is left out.
  int changes, moves;
};

// Placing the selection runs selectionMoved once and editing runs changed, normally once. The edit
// hook does not depend on a real difference: alignRight(1) on a longer text and
// ensureTrailingSlash on "ab/" still count 1. The translate rows with an empty search set or an
// empty text count 0, and reading operations such as copySelection run neither hook.
TEST(SelectionHooks, EachOperationRunsItsHook) {
  const std::vector<HookRow> rows = {
      {"selectAll", "ab cd", [](HookCounter &v) { v.selectAll(); }, 0, 1},
      {"caretToStart", "ab cd", [](HookCounter &v) { v.caretToStart(); }, 0, 1},
      {"caretToEnd", "ab cd", [](HookCounter &v) { v.caretToEnd(); }, 0, 1},
      {"collapseToEnd", "ab cd", [](HookCounter &v) { v.collapseToEnd(); }, 0, 1},
      {"collapseToBegin", "ab cd", [](HookCounter &v) { v.collapseToBegin(); }, 0, 1},
      {"extendToEnd", "ab cd", [](HookCounter &v) { v.extendToEnd(); }, 0, 1},
      {"extendToStart", "ab cd", [](HookCounter &v) { v.extendToStart(); }, 0, 1},
      {"unselect", "ab cd", [](HookCounter &v) { v.unselect(); }, 0, 1},
      {"setCaret", "ab cd", [](HookCounter &v) { v.setCaret(1); }, 0, 1},
      {"extendTo", "ab cd", [](HookCounter &v) { v.extendTo(1); }, 0, 1},
      {"extendToInclude", "ab cd", [](HookCounter &v) { v.extendToInclude(1); }, 0, 1},
      {"moveCaret", "ab cd", [](HookCounter &v) { v.moveCaret(1); }, 0, 1},
      {"moveEnd", "ab cd", [](HookCounter &v) { v.moveEnd(1); }, 0, 1},
      {"moveBegin", "ab cd", [](HookCounter &v) { v.moveBegin(1); }, 0, 1},
      {"selectFromBegin", "ab cd", [](HookCounter &v) { v.selectFromBegin(1); }, 0, 1},
      {"selectFromEnd", "ab cd", [](HookCounter &v) { v.selectFromEnd(1); }, 0, 1},

      {"deleteSelection", "ab cd", [](HookCounter &v) { v.deleteSelection(); }, 1, 0},
      {"reverseSelection", "ab cd", [](HookCounter &v) { v.reverseSelection(); }, 1, 0},
      {"trimLeading", "ab cd", [](HookCounter &v) { v.trimLeading(); }, 1, 0},
      {"trimTrailing", "ab cd", [](HookCounter &v) { v.trimTrailing(); }, 1, 0},
      {"trimBoth is two trims", " ab ", [](HookCounter &v) { v.trimBoth(); }, 2, 0},
      {"collapseWhiteSpace", "ab cd", [](HookCounter &v) { v.collapseWhiteSpace(); }, 1, 0},
      {"toLowerCase", "ab cd", [](HookCounter &v) { v.toLowerCase(); }, 1, 0},
      {"toUpperCase", "ab cd", [](HookCounter &v) { v.toUpperCase(); }, 1, 0},
      {"capitalizeWords", "ab cd", [](HookCounter &v) { v.capitalizeWords(); }, 1, 0},
      {"fill", "ab cd", [](HookCounter &v) { v.fill("x"); }, 1, 0},
      {"fill empty deletes", "ab cd", [](HookCounter &v) { v.fill(""); }, 1, 0},
      {"repeat", "ab cd", [](HookCounter &v) { v.repeat(2); }, 1, 0},
      {"repeat 0 deletes", "ab cd", [](HookCounter &v) { v.repeat(0); }, 1, 0},
      {"alignRight unchanged", "ab cd", [](HookCounter &v) { v.alignRight(1); }, 1, 0},
      {"alignLeft", "ab cd", [](HookCounter &v) { v.alignLeft(9); }, 1, 0},
      {"center", "ab cd", [](HookCounter &v) { v.center(9); }, 1, 0},
      {"zeroFill", "ab cd", [](HookCounter &v) { v.zeroFill(9); }, 1, 0},
      {"translate", "ab cd", [](HookCounter &v) { v.translate("a", "b"); }, 1, 0},
      {"translate empty from", "ab cd", [](HookCounter &v) { v.translate("", "b"); }, 0, 0},
      {"translate empty text", "", [](HookCounter &v) { v.translate("a", "b"); }, 0, 0},
      {"ensureTrailingSlash adds", "ab", [](HookCounter &v) { v.ensureTrailingSlash(); }, 1, 0},
      {"ensureTrailingSlash no-op", "ab/", [](HookCounter &v) { v.ensureTrailingSlash(); }, 1, 0},
      {"appendLineBreak", "ab", [](HookCounter &v) { v.appendLineBreak(); }, 1, 0},
      {"flush", "ab", [](HookCounter &v) { v.flush(); }, 0, 0},

      {"copySelection", "ab cd", [](HookCounter &v) { v.copySelection(); }, 0, 0},
      {"selectionLength", "ab cd", [](HookCounter &v) { v.selectionLength(); }, 0, 0},
      {"replaceSelection", "ab cd",
       [](HookCounter &v) {
         // The source is a plain Value, so only the hooks of the edited object are counted.
         Value s("x");
         v.replaceSelection(s);
       },
       1, 0},
      {"replaceAndSelect", "ab cd", [](HookCounter &v) { v.replaceAndSelect("x"); }, 1, 1},
      {"insertText", "ab cd", [](HookCounter &v) { v.insertText("x"); }, 1, 0},
  };
  for (const HookRow &row : rows) {
    SCOPED_TRACE(row.name);
    // A fresh counter for each row starts at zero. Construction cannot add to it, because virtual
    // calls made while the base constructor runs do not reach the overrides.
    HookCounter v(row.text);
    row.op(v);
    EXPECT_EQ(v.changes, row.changes);
    EXPECT_EQ(v.moves, row.moves);
  }
}

// Copying "bc" out of the source is a read for the source and an edit for the target, so only the
// target may report a change.
TEST(SelectionHooks, CopyingOutNotifiesOnlyTheTarget) {
  HookCounter source("abcd");
  HookCounter target("xyz");
  // Set through the fields, since setCaret and extendTo would run selectionMoved and spoil the
  // zero expected for the source.
  source.selBegin = 1;
  source.selEnd = 3;
  source.copySelectionTo(target);
  // The counters only ever go up, so a sum of 0 means that neither hook ran.
  EXPECT_EQ(source.changes + source.moves, 0);
  EXPECT_EQ(target.changes, 1);
}

} // namespace
