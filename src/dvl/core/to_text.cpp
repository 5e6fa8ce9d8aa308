// Blob::toText: turns the content into its text in place, for every kind of
// content that has one. Raw bytes are only relabelled, never rewritten.
#include "dvl/core/blob.h"
#include "dvl/core/constants.h"

#include <cstring>

namespace dvl {
namespace {

void appendText(Blob &to, const Blob &text) {
  appendBytes(to, text.data(), text.size);
}

// Reads n bytes at offset from the content; bytes past the end read as 0, so
// a hand-built pointer value that is too short cannot make us read beyond it.
void readField(const Blob &b, uint32_t offset, void *out, uint32_t n) {
  std::memset(out, 0, n);
  if (offset < b.size)
    std::memcpy(out, b.data() + offset, b.size - offset < n ? b.size - offset : n);
}

// "0x" and the address at the platform's full pointer width, lowercase,
// most significant digit first.
void appendAddress(Blob &to, uintptr_t address) {
  constexpr uint32_t Digits = 2 * sizeof(uintptr_t);
  unsigned char text[2 + Digits];
  text[0] = '0';
  text[1] = 'x';
  for (uint32_t i = 0; i < Digits; ++i) {
    unsigned nibble = unsigned(address >> (4 * (Digits - 1 - i))) & 0xF;
    text[2 + i] = static_cast<unsigned char>(nibble < 10 ? '0' + nibble : 'a' + nibble - 10);
  }
  appendBytes(to, text, sizeof text);
}

} // namespace

void Blob::toText() {
  if (isEmpty()) {
    tag = Text;
    return;
  }
  switch (tag) {
  case Raw:
    tag = Text;
    break;
  case Boolean: {
    const Blob &text = data()[0] != 0 ? trueText() : falseText();
    setText(text.data(), text.size);
    break;
  }
  case Real: {
    // Only whole elements have a text; stray bytes of a hand-built value
    // past the last one are dropped.
    uint32_t count = realCount();
    if (count == 1) {
      double x = realAt(0);
      size = 0;
      formatReal(x, 15, false);
      break;
    }
    Blob text;
    text.tag = Text;
    for (uint32_t i = 0; i < count; ++i) {
      if (i != 0)
        appendBytes(text, ",", 1);
      text.formatReal(realAt(i), 15, false);
    }
    takeFrom(text);
    break;
  }
  case Pointer:
  case FuncRef: {
    // Layout: the native pointer, then a 32-bit number, then a flag byte.
    uintptr_t address = 0;
    readField(*this, 0, &address, sizeof address);
    Blob text;
    appendText(text, tag == Pointer ? voidPtrText() : funcPtrText());
    appendAddress(text, address);
    if (tag == FuncRef) {
      uint32_t number = 0;
      unsigned char flag = 0;
      readField(*this, sizeof(uintptr_t), &number, sizeof number);
      readField(*this, sizeof(uintptr_t) + sizeof number, &flag, 1);
      unsigned char middle[3] = {',', static_cast<unsigned char>(0x30 + number % 16), ','};
      appendBytes(text, middle, sizeof middle);
      appendText(text, flag != 0 ? trueText() : falseText());
    }
    takeFrom(text);
    break;
  }
  default:
    break;
  }
}

} // namespace dvl
