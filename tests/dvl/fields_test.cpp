// Fields: the text between separators, counted from field 0 at the start,
// with finders that place one end of the selection.
#include "dvl/core/value.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

using namespace dvl;

namespace {

bool isComma(unsigned char b) {
  return b == ',';
}

// Finders. The "from" finders put a caret just after the first '-', the "to"
// finders move the end up to the next '#'; the "through" finders use the
// separator they are given.
void fromDash(Value &v, Blob &) {
  // The search must begin at the start of the text, whatever selection the operation has made
  // before it calls the finder.
  v.caretToStart();
  v.selectNextMatch("-");
  // Collapsing drops the dash from the selection. In "a-b,c,d" the match is 1 to 2, so the caret
  // lands at 2.
  v.collapseToEnd();
}
void toHash(Value &v, Blob &) {
  // The end stops in front of the '#': in "a,b,c#d" it moves to 5, the offset of the '#' itself.
  v.extendEndUntil("#");
}
void throughSep(Value &v, Blob &sep) {
  // The separator is included. For field 1 of "a,b,c" the end goes to 4, just past the comma at 3.
  v.extendEndThrough(sep);
}
void backToStart(Value &v, Blob &) {
  // Puts the end in front of a begin that is greater than 0, to test that the operation turns such
  // a selection into a caret.
  v.selEnd = 0;
}
void fromDashP(Value &v, Predicate) {
  // Adapts the finder to the predicate signature. fromDash does not use its second argument, so an
  // empty Blob will do.
  Blob none;
  fromDash(v, none);
}
void toHashP(Value &v, Predicate) {
  Blob none;
  toHash(v, none);
}
void throughSepP(Value &v, Predicate sep) {
  v.extendEndThrough(sep);
}

// One operation on one text, with the selection it must leave. Offsets count bytes from 0 and the
// end is exclusive, so equal offsets mean a caret.
struct Case {
  const char *name;
  const char *text;
  std::function<void(Value &)> act;
  int32_t wantBegin;
  int32_t wantEnd;
};

// Every field operation ignores the selection it starts from.
void expectCases(const std::vector<Case> &cases) {
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Value v(c.text);
    // The starting selection 1 to 2 differs from the result of each case. For the empty text it
    // even lies outside the content, and the result must still be 0, 0.
    v.selBegin = 1;
    v.selEnd = 2;
    c.act(v);
    // Comparing pairs reports both ends in one failure message.
    EXPECT_EQ(std::make_pair(v.selBegin, v.selEnd), std::make_pair(c.wantBegin, c.wantEnd));
  }
}

TEST(Fields, SelectFieldAndFields) {
  // The commas are at 1, 3 and 4 and the length is 6. Field 2 is therefore the empty place at 4,
  // and field 3 runs from 5 to 6.
  const char *text = "a,b,,c";
  Blob comma(",");
  // The inner lambda copies n, because the parameter is gone when the case runs. The separator is
  // held by reference and must outlive expectCases.
  auto field = [&comma](int32_t n) { return [&comma, n](Value &v) { v.selectField(comma, n); }; };
  auto fieldP = [](int32_t n) { return [n](Value &v) { v.selectField(isComma, n); }; };
  // A range keeps the separators between its fields: fields 1 to 2 of "a,b,c,d,e" are "b,c", from
  // 2 to 5. When first is greater than last, the result is a caret at the start of field first.
  auto fields = [&comma](int32_t first, int32_t last) {
    return [&comma, first, last](Value &v) { v.selectFields(comma, first, last); };
  };
  auto fieldsP = [](int32_t first, int32_t last) {
    return [first, last](Value &v) { v.selectFields(isComma, first, last); };
  };
  // Each byte of a separator string separates on its own: with ",;" the text "a;b,c" has three
  // fields, and field 2 is the "c" at 4. A count past the last field gives a caret at the end, and
  // a negative count acts as 0.
  expectCases({
      {"field 0", text, field(0), 0, 1},
      {"field 1", text, field(1), 2, 3},
      {"empty field between two commas", text, field(2), 4, 4},
      {"last field", text, field(3), 5, 6},
      {"past the last field: caret at end", text, field(9), 6, 6},
      {"negative count is field 0", text, field(-1), 0, 1},
      {"no separator: all of it", "abc", field(0), 0, 3},
      {"empty text", "", field(1), 0, 0},
      {"leading separator", ",a", field(0), 0, 0},
      {"C string separator", "a;b", [](Value &v) { v.selectField(";", 1); }, 2, 3},
      {"separator set of two", "a;b,c", [](Value &v) { v.selectField(",;", 2); }, 4, 5},
      {"predicate field 2", text, fieldP(2), 4, 4},
      {"predicate field 3", text, fieldP(3), 5, 6},
      {"fields 1 to 3", text, fields(1, 3), 2, 6},
      {"fields 0 to 0", text, fields(0, 0), 0, 1},
      {"fields 1 to 2", "a,b,c,d,e", fields(1, 2), 2, 5},
      {"fields 1 to 9 run to the end", text, fields(1, 9), 2, 6},
      {"fields past the end", text, fields(7, 9), 6, 6},
      {"first after last: caret at field start", text, fields(2, 1), 4, 4},
      {"predicate fields 0 to 1", text, fieldsP(0, 1), 0, 3},
  });
}

TEST(Fields, FindersPlaceOneEnd) {
  Blob comma(",");
  // The null finders are typed variables, so each call passes the finder type that belongs to its
  // kind of separator.
  const SetFinder none = nullptr;
  const PredicateFinder noneP = nullptr;
  // A missing finder has a different effect in each operation. selectFieldTo leaves a caret at
  // field n, but selects the whole field when n is 0; selectToField begins at 0. selectBetween
  // without a begin finder starts at 0, and without an end finder stops at the next separator, so
  // "a-b,c" gives 2 to 3. In selectToField the field is counted from the start of the text, not
  // from the finder's caret: field 0 of "a,b-c" ends at 1, before the caret at 4, and the result
  // is a caret at 4.
  expectCases({
      {"field to: finder sets the end", "a,b,c#d",
       [&](Value &v) { v.selectFieldTo(comma, 1, toHash); }, 2, 5},
      {"field to: finder gets the separator", "a,b,c",
       [&](Value &v) { v.selectFieldTo(comma, 1, throughSep); }, 2, 4},
      {"field to: end before begin becomes a caret", "a,b,c",
       [&](Value &v) { v.selectFieldTo(comma, 1, backToStart); }, 2, 2},
      {"field to, no finder: caret at field n", "a,b,,c",
       [&](Value &v) { v.selectFieldTo(comma, 1, none); }, 2, 2},
      {"field to, no finder, n 0: field 0", "a,b,,c",
       [&](Value &v) { v.selectFieldTo(comma, 0, none); }, 0, 1},
      {"to field: finder sets the begin", "a-b,c,d",
       [&](Value &v) { v.selectToField(comma, fromDash, 1); }, 2, 5},
      {"to field: begin past the field end", "a,b-c",
       [&](Value &v) { v.selectToField(comma, fromDash, 0); }, 4, 4},
      {"to field, no finder: fields 0 to n", "a,b,,c",
       [&](Value &v) { v.selectToField(comma, none, 1); }, 0, 3},
      {"between: both finders", "a-b,c#d",
       [&](Value &v) { v.selectBetween(comma, fromDash, toHash); }, 2, 5},
      {"between: end finder before begin", "a-b,c#d",
       [&](Value &v) { v.selectBetween(comma, fromDash, backToStart); }, 2, 2},
      {"between: begin finder only", "a-b,c",
       [&](Value &v) { v.selectBetween(comma, fromDash, none); }, 2, 3},
      {"between: end finder only", "a-b,c#d",
       [&](Value &v) { v.selectBetween(comma, none, toHash); }, 0, 5},
      {"between: no finder is field 0", "ab,c",
       [&](Value &v) { v.selectBetween(comma, none, none); }, 0, 2},
      {"field or apply: no finder is field 0", "ab,c",
       [&](Value &v) { v.selectFieldOrApply(comma, none); }, 0, 2},
      {"field or apply: C string separator", "ab;c",
       [&](Value &v) { v.selectFieldOrApply(";", none); }, 0, 2},
      {"field or apply: finder", "ab-c", [&](Value &v) { v.selectFieldOrApply(comma, fromDash); },
       3, 3},
      {"predicate field to", "a,b,c", [&](Value &v) { v.selectFieldTo(isComma, 1, throughSepP); },
       2, 4},
      {"predicate field to, no finder", "a,b,,c",
       [&](Value &v) { v.selectFieldTo(isComma, 1, noneP); }, 2, 2},
      {"predicate to field", "a-b,c,d", [&](Value &v) { v.selectToField(isComma, fromDashP, 1); },
       2, 5},
      {"predicate to field, no finder", "a,b,,c",
       [&](Value &v) { v.selectToField(isComma, noneP, 2); }, 0, 4},
      {"predicate between", "a-b,c#d",
       [&](Value &v) { v.selectBetween(isComma, fromDashP, toHashP); }, 2, 5},
      {"predicate between, begin finder only", "a-b,c",
       [&](Value &v) { v.selectBetween(isComma, fromDashP, noneP); }, 2, 3},
      {"predicate between, end finder only", "a-b,c#d",
       [&](Value &v) { v.selectBetween(isComma, noneP, toHashP); }, 0, 5},
      {"predicate between, no finder", "ab,c",
       [&](Value &v) { v.selectBetween(isComma, noneP, noneP); }, 0, 2},
      {"predicate field or apply", "ab,c", [&](Value &v) { v.selectFieldOrApply(isComma, noneP); },
       0, 2},
      {"predicate field or apply: finder", "ab-c",
       [&](Value &v) { v.selectFieldOrApply(isComma, fromDashP); }, 3, 3},
  });
}

} // namespace
