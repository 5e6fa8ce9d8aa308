// Turning values into text in place: booleans, numbers and lists of them,
// raw bytes and hand-built pointer values.
#include "dvl/core/blob.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

namespace dvl {
namespace {

std::string textOf(const Blob &b) {
  return std::string(reinterpret_cast<const char *>(b.data()), b.size);
}

Blob realList(std::initializer_list<double> xs) {
  Blob b;
  uint32_t i = 0;
  for (double x : xs)
    b.setRealAt(x, i++);
  return b;
}

// A pointer value as a caller builds it: the native pointer, then (for a
// function reference) a 32-bit number and a flag byte.
Blob pointerValue(int32_t tag, uintptr_t address, uint32_t number = 0, unsigned char flag = 0) {
  unsigned char bytes[sizeof address + sizeof number + 1];
  std::memcpy(bytes, &address, sizeof address);
  std::memcpy(bytes + sizeof address, &number, sizeof number);
  bytes[sizeof address + sizeof number] = flag;
  uint32_t n = tag == Pointer ? uint32_t(sizeof address) : uint32_t(sizeof bytes);
  return Blob(bytes, n, tag);
}

// The address digits at full pointer width, for 0x12345678.
std::string paddedAddress() {
  return std::string(2 * sizeof(uintptr_t) - 8, '0') + "12345678";
}

struct TextRow {
  const char *name;
  Blob value;
  std::string text;
};

TEST(ToTextTest, GivesEachKindItsText) {
  Blob yes, no;
  yes = true;
  no = false;
  const double inf = std::numeric_limits<double>::infinity();
  const TextRow rows[] = {
      {"true", yes, "<true>"},
      {"false", no, "<false>"},
      {"real", Blob(2.0), "2"},
      {"list", realList({1, 2, 3}), "1,2,3"},
      {"listWithInfinity", realList({-inf, 0.5, 1e20}), "-<Infinity>,0.5,1E+020"},
      // Long enough to need a heap buffer.
      {"longList", realList({1.0 / 3, 2.0 / 3, 146.52, -9600}),
       "0.333333333333333,0.666666666666667,146.52,-9600"},
      {"pointer", pointerValue(Pointer, 0x12345678), "<VoidPtr>0x" + paddedAddress()},
      {"funcRef", pointerValue(FuncRef, 0x12345678, 21, 1),
       "<FuncPtr>0x" + paddedAddress() + ",5,<true>"},
      {"funcRefHighNumber", pointerValue(FuncRef, 0x12345678, 15, 0),
       "<FuncPtr>0x" + paddedAddress() + ",?,<false>"},
      {"text", Blob("146.52"), "146.52"},
  };
  for (const TextRow &row : rows) {
    SCOPED_TRACE(row.name);
    Blob value(row.value);
    value.toText();
    EXPECT_EQ(value.tag, Text);
    EXPECT_EQ(textOf(value), row.text);
  }
}

TEST(ToTextTest, WritesTheWholeWidthOfAnAddress) {
  if constexpr (sizeof(uintptr_t) == 8) {
    Blob value = pointerValue(Pointer, uintptr_t(0xfedcba9876543210u));
    value.toText();
    EXPECT_EQ(textOf(value), "<VoidPtr>0xfedcba9876543210");
  } else {
    GTEST_SKIP() << "32-bit addresses are covered by the pointer row";
  }
}

TEST(ToTextTest, RelabelsRawBytesAndEmptyValues) {
  const unsigned char bytes[] = {0x01, 0x01, 0x00};
  Blob raw(bytes, 3, Raw);
  raw.toText();
  EXPECT_EQ(raw.tag, Text);
  ASSERT_EQ(raw.size, 3u);
  EXPECT_EQ(std::memcmp(raw.data(), bytes, 3), 0);

  Blob empty;
  empty.toText();
  EXPECT_EQ(empty.tag, Text);
  EXPECT_EQ(empty.size, 0u);
}

TEST(ToTextTest, ListTextReadsBackAsTheList) {
  Blob value("1,2,3");
  EXPECT_EQ(value.asReal(), 1);
  ASSERT_EQ(value.tag, Real);
  EXPECT_EQ(value.realCount(), 3u);
  value.toText();
  EXPECT_EQ(textOf(value), "1,2,3");

  // Infinities and NaN have bracketed names; a list holding them reads back.
  const double inf = std::numeric_limits<double>::infinity();
  Blob named = realList({inf, 1, std::numeric_limits<double>::quiet_NaN()});
  named.toText();
  EXPECT_EQ(textOf(named), "<Infinity>,1,<Not-a-Number>");
  EXPECT_EQ(named.asReal(), inf);
  EXPECT_EQ(named.tag, Real);
  EXPECT_EQ(named.realCount(), 3u);
}

} // namespace
} // namespace dvl
