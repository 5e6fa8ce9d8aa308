// Typed put and get: byte layout, widths, the selection they move and the
// hooks they run.
#include "dvl/core/value.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace dvl {
namespace {

// Takes the length from size, so zero bytes inside the value are kept and compared too.
std::string bytesOf(const Blob &b) {
  return std::string(reinterpret_cast<const char *>(b.data()), b.size);
}

// Counts the hook calls. A call made while Value's own constructor runs would not reach these
// overrides, so the counts cover only what happens after construction.
class CountingValue : public Value {
public:
  int changes = 0;
  int moves = 0;
  using Value::Value;
  void changed() override { ++changes; }
  void selectionMoved() override { ++moves; }
};

// Each put leaves an empty selection just behind its bytes, and the next put starts there: 0x02
// goes to offset 0, 0x01 to offset 1, and the selection ends at 2.
TEST(TypedPut, SuccessiveBytesAppendToAnEmptyValue) {
  Value v;
  v.putRaw(static_cast<unsigned char>(0x02));
  v.putRaw(static_cast<unsigned char>(0x01));
  EXPECT_EQ(v.tag, Text);
  EXPECT_EQ(bytesOf(v), "\x02\x01");
  EXPECT_EQ(v.selBegin, 2);
  EXPECT_EQ(v.selEnd, 2);
}

// The least significant byte comes first: 258 is 0x0102 and gives 02 01 00 00. Both long types
// take four bytes even where the platform's long has eight. Expected strings that contain a zero
// byte carry an explicit length, because building them from a plain literal would stop at the
// first zero.
TEST(TypedPut, WidthsAndLittleEndianLayout) {
  struct Row {
    const char *name;
    std::function<void(Value &)> put;
    std::string bytes;
  };
  const Row rows[] = {
      {"int 258", [](Value &v) { v.putRaw(258); }, std::string("\x02\x01\x00\x00", 4)},
      {"unsigned", [](Value &v) { v.putRaw(0xA1B2C3D4u); }, "\xD4\xC3\xB2\xA1"},
      {"long is four bytes", [](Value &v) { v.putRaw(-2L); }, "\xFE\xFF\xFF\xFF"},
      {"unsigned long is four bytes", [](Value &v) { v.putRaw(0x01020304UL); }, "\x04\x03\x02\x01"},
      {"short", [](Value &v) { v.putRaw(static_cast<short>(-2)); }, "\xFE\xFF"},
      {"unsigned short", [](Value &v) { v.putRaw(static_cast<unsigned short>(0x1234)); },
       "\x34\x12"},
      {"float", [](Value &v) { v.putRaw(1.0f); }, std::string("\x00\x00\x80\x3F", 4)},
      {"double", [](Value &v) { v.putRaw(1.0); }, std::string("\0\0\0\0\0\0\xF0\x3F", 8)},
      {"char", [](Value &v) { v.putRaw('A'); }, "A"},
      {"signed char", [](Value &v) { v.putRaw(static_cast<signed char>(-1)); }, "\xFF"},
      {"bool", [](Value &v) { v.putRaw(true); }, "\x01"},
      {"byte run", [](Value &v) { v.putBytes("\x81\x05", 2); }, "\x81\x05"},
      {"typed byte run counts bytes",
       [](Value &v) {
         const short s[] = {1, 2};
         v.putBytes(s, 4);
       },
       std::string("\x01\x00\x02\x00", 4)},
  };
  for (const Row &r : rows) {
    Value v;
    r.put(v);
    EXPECT_EQ(bytesOf(v), r.bytes) << r.name;
    EXPECT_EQ(v.selBegin, int32_t(r.bytes.size())) << r.name;
  }
}

// The put removes "bc" (offsets 1 to 3) and inserts three bytes, so the selection collapses at 1 +
// 3 = 4. Removal and insertion together count as one change.
TEST(TypedPut, ReplacesTheSelectionAndCallsChangedOnce) {
  CountingValue v("abcdef");
  v.selBegin = 1;
  v.selEnd = 3;
  v.putBytes("XYZ", 3);
  EXPECT_EQ(bytesOf(v), "aXYZdef");
  EXPECT_EQ(v.selBegin, 4);
  EXPECT_EQ(v.selEnd, 4);
  EXPECT_EQ(v.changes, 1);

  // 0x2121 is "!!" in either byte order, so this step checks only the position the first put left.
  v.putRaw(static_cast<short>(0x2121));
  EXPECT_EQ(bytesOf(v), "aXYZ!!def");
  EXPECT_EQ(v.changes, 2);
}

// With only selEnd set, the begin takes the same offset: nothing is removed, the byte goes in at 2
// and the selection ends at 3.
TEST(TypedPut, UnsetBeginStartsAtTheEnd) {
  Value v("abcdef");
  v.selEnd = 2;
  v.putRaw('-');
  EXPECT_EQ(bytesOf(v), "ab-cdef");
  EXPECT_EQ(v.selBegin, 3);
}

// Both ends are cut back to the size, 3, so nothing is replaced or padded and the selection ends
// at 4.
TEST(TypedPut, StaleSelectionPastTheEndAppends) {
  Value v("abc");
  v.selBegin = 10;
  v.selEnd = 12;
  v.putRaw('!');
  EXPECT_EQ(bytesOf(v), "abc!");
  EXPECT_EQ(v.selBegin, 4);
  EXPECT_EQ(v.selEnd, 4);
}

TEST(TypedPut, IntoANumberWritesAfterItsText) {
  // The number becomes its text first, so the put lands after that text
  // rather than at the double's byte count.
  Value v(2);
  v.putRaw('x');
  EXPECT_EQ(bytesOf(v), "2x");
  EXPECT_EQ(v.selBegin, 2);
}

// The third read finds no byte left, yet it still stores zero and still reports a move. The 0xEE
// presets tell a stored zero from a variable that was never written.
TEST(TypedGet, OneByteReadsWalkTheValueThenGiveZero) {
  CountingValue v("\x07\x09");
  unsigned char a = 0xEE, b = 0xEE, c = 0xEE;
  v.getRaw(a);
  v.getRaw(b);
  v.getRaw(c);
  EXPECT_EQ(a, 0x07);
  EXPECT_EQ(b, 0x09);
  EXPECT_EQ(c, 0x00);
  EXPECT_EQ(v.selBegin, 2);
  EXPECT_EQ(v.selEnd, 2);
  EXPECT_EQ(v.moves, 3);
}

// An int needs four bytes and three exist. The result is a plain 0, not a number made of the three
// bytes.
TEST(TypedGet, ReadPastTheEndGivesZeroAndStopsAtTheEnd) {
  Value v("\x01\x02\x03", 3, Raw);
  int n = -1;
  v.getRaw(n);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(v.selEnd, 3);
  EXPECT_LE(v.selBegin, v.selEnd);
}

// Values carry no type marks in the bytes, so the gets must follow the order of the puts. The size
// is 8 for the double, five four-byte values, two shorts and four single bytes: 36.
TEST(TypedGet, RoundTripOfEveryScalarType) {
  Value v;
  v.putRaw(-1.25);
  v.putRaw(2.5f);
  v.putRaw(-100000);
  v.putRaw(4000000000u);
  v.putRaw(-7L);
  v.putRaw(7UL);
  v.putRaw(static_cast<short>(-300));
  v.putRaw(static_cast<unsigned short>(60000));
  v.putRaw('q');
  v.putRaw(static_cast<signed char>(-5));
  v.putRaw(static_cast<unsigned char>(250));
  v.putRaw(true);
  EXPECT_EQ(v.size, 8u + 5 * 4 + 2 * 2 + 4);

  // The puts left the selection at the end, where every get would give zero; -1 makes the first
  // get start at offset 0.
  v.selBegin = v.selEnd = -1;
  double d = 0;
  float f = 0;
  int i = 0;
  unsigned u = 0;
  long l = 0;
  unsigned long ul = 0;
  short s = 0;
  unsigned short us = 0;
  char c = 0;
  signed char sc = 0;
  unsigned char uc = 0;
  bool b = false;
  v.getRaw(d);
  v.getRaw(f);
  v.getRaw(i);
  v.getRaw(u);
  v.getRaw(l);
  v.getRaw(ul);
  v.getRaw(s);
  v.getRaw(us);
  v.getRaw(c);
  v.getRaw(sc);
  v.getRaw(uc);
  v.getRaw(b);
  EXPECT_EQ(d, -1.25);
  EXPECT_EQ(f, 2.5f);
  EXPECT_EQ(i, -100000);
  EXPECT_EQ(u, 4000000000u);
  EXPECT_EQ(l, -7L);
  EXPECT_EQ(ul, 7UL);
  EXPECT_EQ(s, -300);
  EXPECT_EQ(us, 60000);
  EXPECT_EQ(c, 'q');
  EXPECT_EQ(sc, -5);
  EXPECT_EQ(uc, 250);
  EXPECT_TRUE(b);
  EXPECT_EQ(v.selEnd, int32_t(v.size));
}

TEST(TypedGet, AnyNonZeroByteReadsAsTrue) {
  CountingValue v("\x02", 1, Raw);
  bool b = false;
  v.getRaw(b);
  EXPECT_TRUE(b);
  EXPECT_EQ(v.moves, 1);
}

// With no selection set, getBytes takes the whole value and stores the bounds it used, 0 and 6. It
// is given no length, so the buffer must have room for the selection; the zeroed spare byte ends
// the string for the comparison.
TEST(TypedGet, GetBytesCopiesTheSelectionWithoutMovingIt) {
  Value v("abcdef");
  char all[7] = {};
  v.getBytes(all);
  EXPECT_STREQ(all, "abcdef");
  EXPECT_EQ(v.selBegin, 0);
  EXPECT_EQ(v.selEnd, 6);

  char part[3] = {};
  v.selBegin = 2;
  v.selEnd = 4;
  v.getBytes(part);
  EXPECT_STREQ(part, "cd");
  EXPECT_EQ(v.selBegin, 2);
  EXPECT_EQ(v.selEnd, 4);

  char none[2] = {'z', 0};
  v.selBegin = 5;
  // Taken literally, 5 to 40 would be 35 bytes into a two-byte array. The end is cut to 6, so just
  // "f" replaces the 'z'.
  v.selEnd = 40; // stale: only the bytes that exist are copied
  v.getBytes(none);
  EXPECT_STREQ(none, "f");
}

} // namespace
} // namespace dvl
