// The ordering of whole values (empty, numbers, texts, pointers, function
// references) and the letter order of texts.
#include "dvl/core/blob.h"
#include "piecewise_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <string>

namespace dvl {
namespace {

Blob text(const char *s) {
  return Blob(s);
}
Blob real(double x) {
  return Blob(x);
}
Blob boolean(bool b) {
  Blob value;
  value = b;
  return value;
}
// Each number goes to the next index, so the result is one Real value of eight bytes per element;
// a list of one has the same form as a plain number.
Blob reals(std::initializer_list<double> xs) {
  Blob b;
  uint32_t i = 0;
  for (double x : xs)
    b.setRealAt(x, i++);
  return b;
}
// The address comes first, in the machine's own byte order, followed by five zero bytes: 13 bytes
// in all where addresses have eight.
Blob pointer(int32_t tag, uintptr_t address) {
  unsigned char bytes[sizeof address + 5] = {};
  std::memcpy(bytes, &address, sizeof address);
  return Blob(bytes, sizeof bytes, tag);
}

struct CompareRow {
  const char *name;
  // The operands are built by functions because compare() may convert them in place; every
  // comparison then starts from fresh values.
  std::function<Blob()> a, b;
  int expected;
  // Swapping the operands gives the opposite answer (not so for NaN).
  bool antisymmetric;
};

TEST(CompareTest, OrdersTheClassesOfValues) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The order is empty, numbers, texts and raw bytes, pointers, function references. A text counts
  // as a number only if all of it reads as one, so "12abc" comes after 13, while "1,2,3" equals
  // the list 1, 2, 3. Raw bytes are not converted: "12" as Raw comes after 99.
  const CompareRow rows[] = {
      {"bothEmpty", [] { return Blob(); }, [] { return text(""); }, 0, true},
      {"emptyBeforeZero", [] { return Blob(); }, [] { return real(0); }, -1, true},
      {"emptyBeforeText", [] { return Blob(); }, [] { return text("a"); }, -1, true},
      {"numericTexts", [] { return text("10"); }, [] { return text("9"); }, 1, true},
      {"textAndNumber", [] { return text("146.52"); }, [] { return real(146.52); }, 0, true},
      {"trueIsOne", [] { return boolean(true); }, [] { return real(1); }, 0, true},
      {"falseBelowOne", [] { return boolean(false); }, [] { return text("1"); }, -1, true},
      {"textAfterNumbers", [] { return text("abc"); }, [] { return real(1e300); }, 1, true},
      {"partlyNumericText", [] { return text("12abc"); }, [] { return real(13); }, 1, true},
      {"rawAfterNumbers", [] { return Blob("12", 2, Raw); }, [] { return real(99); }, 1, true},
      {"rawAndTextByLetters", [] { return Blob("ab", 2, Raw); }, [] { return text("AB"); }, -1,
       true},
      {"shorterListFirst",
       [] {
         return reals({1, 2});
       },
       [] {
         return reals({1, 2, 3});
       },
       -1, true},
      {"listsByElement",
       [] {
         return reals({1, 3});
       },
       [] {
         return reals({1, 2, 3});
       },
       1, true},
      {"equalLists", [] { return text("1,2,3"); },
       [] {
         return reals({1, 2, 3});
       },
       0, true},
      {"notANumber", [=] { return real(nan); }, [] { return real(1); }, 1, false},
      {"textBeforePointer", [] { return text("zzz"); }, [] { return pointer(Pointer, 1); }, -1,
       true},
      {"pointersByAddress", [] { return pointer(Pointer, 0x10); },
       [] { return pointer(Pointer, 0x20); }, -1, true},
      {"samePointer", [] { return pointer(Pointer, 0x10); }, [] { return pointer(Pointer, 0x10); },
       0, true},
      {"pointerBeforeFuncRef", [] { return pointer(Pointer, 0x99); },
       [] { return pointer(FuncRef, 0x10); }, -1, true},
      {"funcRefsByAddress", [] { return pointer(FuncRef, ~uintptr_t(0)); },
       [] { return pointer(FuncRef, 1); }, 1, true},
  };
  for (const CompareRow &row : rows) {
    SCOPED_TRACE(row.name);
    Blob a = row.a(), b = row.b();
    EXPECT_EQ(a.compare(b), row.expected);
    if (row.antisymmetric) {
      // The first comparison may have turned a and b into numbers, so the swapped one gets new
      // operands.
      Blob a2 = row.a(), b2 = row.b();
      EXPECT_EQ(b2.compare(a2), -row.expected);
    }
  }
}

TEST(CompareTest, TurnsNumericTextsIntoNumbers) {
  Blob ten("10"), nine("9");
  // By letters "9" would come after "10"; the answer -1 shows that both were read as numbers. The
  // conversion stays behind in both operands, as the tags show.
  EXPECT_EQ(nine.compare(ten), -1);
  EXPECT_EQ(ten.tag, Real);
  EXPECT_EQ(nine.tag, Real);

  Blob word("abc"), number("5");
  // One side is no number, so the letters decide, and "abc" must keep its tag and bytes after the
  // failed attempt to read it.
  EXPECT_EQ(word.compare(number), 1);
  EXPECT_EQ(word.tag, Text);
  EXPECT_EQ(std::string(reinterpret_cast<const char *>(word.data()), word.size), "abc");
}

TEST(CompareTest, ComparesAFileLikeValueWithoutReplacingItsPieces) {
  PiecewiseText file({"1", "2"});
  Blob twelve(12.0);
  // Both pieces must be joined to read as 12; the first alone would give 1. Unlike the plain texts
  // above, this operand stays Text, so its content is not replaced by the number.
  EXPECT_EQ(file.compare(twelve), 0);
  EXPECT_EQ(file.tag, Text);

  PiecewiseText words({"app", "le"});
  Blob apple("apple"), apples("apples");
  EXPECT_EQ(words.compare(apple), 0);
  // Here the value in pieces is the other operand. It runs out after "apple", so the longer text
  // comes second.
  EXPECT_EQ(apples.compareText(words), 1);
}

// A number that takes a new value whenever it is read, as the clock value
// does: comparing reads it first, even when both sides already hold numbers.
class RefreshedNumber : public Blob {
public:
  explicit RefreshedNumber(double first, double fresh) : Blob(first), fresh(fresh) {}
  // False tells the caller that no pieces follow; the fresh number is already in place. The base
  // operator has to be named because the class's own implicit assignment hides it.
  bool startReading() override {
    Blob::operator=(fresh);
    return false;
  }

private:
  double fresh;
};

TEST(CompareTest, ReadsANumberThatRefreshesItself) {
  Blob three(3.0);
  RefreshedNumber mine(1, 5);
  // The stored 1 would come before 3; only the fresh 5 gives the answer 1. The second half checks
  // the same for the other operand.
  EXPECT_EQ(mine.compare(three), 1);
  EXPECT_EQ(mine.realAt(0), 5);
  RefreshedNumber theirs(1, 5);
  EXPECT_EQ(three.compare(theirs), -1);
  EXPECT_EQ(theirs.realAt(0), 5);
}

TEST(CompareTextTest, OrdersLettersLowerCaseFirst) {
  struct Row {
    const char *name;
    std::string a, b;
    int expected;
  };
  // The order is a, A, b, B and so on, and the first position that differs decides, be it only in
  // case: "aZ" comes before "Ab" because a comes before A, although Z comes after b. Bytes compare
  // as signed, so 0x80 counts as -128 and precedes 0x01.
  const Row rows[] = {
      {"equal", "apple", "apple", 0},
      {"prefixFirst", "ab", "abc", -1},
      {"lowerBeforeUpper", "a", "A", -1},
      {"upperBeforeNextLetter", "A", "b", -1},
      {"firstCaseDifferenceDecides", "ab", "Ab", -1},
      {"caseDecidesBeforeLaterLetters", "aZ", "Ab", -1},
      {"lettersIgnoreCase", "Zebra", "apple", 1},
      {"digitsByCode", "a1", "a2", -1},
      {"highBytesFirst", "\x80", "\x01", -1},
      {"emptyFirst", "", "a", -1},
      {"zeroByte", std::string("a\0b", 3), std::string("a\0c", 3), -1},
  };
  for (const Row &row : rows) {
    SCOPED_TRACE(row.name);
    Blob a, b;
    // The length is passed along because a C string would end at the zero byte, and the last row
    // would then compare two equal texts.
    a.setText(row.a.data(), uint32_t(row.a.size()));
    b.setText(row.b.data(), uint32_t(row.b.size()));
    EXPECT_EQ(a.compareText(b), row.expected);
    EXPECT_EQ(b.compareText(a), -row.expected);
  }
}

TEST(CompareTextTest, FollowsTheOtherValuesPieces) {
  // The empty piece in the middle must not be taken for the end of the text.
  PiecewiseText pieces({"ab", "", "c", "D"});
  Blob whole("abcd");
  EXPECT_EQ(whole.compareText(pieces), -1); // d before D
  PiecewiseText shorter({"ab", "c"});
  // The pieces end after "abc" while whole still has its d, so whole is the greater one.
  EXPECT_EQ(whole.compareText(shorter), 1);
}

} // namespace
} // namespace dvl
