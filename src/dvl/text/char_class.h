// Character classes and case mapping, decided on a byte's low seven bits in
// the C locale, whatever the platform's locale.
#ifndef DVL_TEXT_CHAR_CLASS_H
#define DVL_TEXT_CHAR_CLASS_H

namespace dvl::chars {

constexpr bool isWord(unsigned char b) noexcept {
  unsigned char c = b & 0x7F;
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

constexpr bool isWhiteSpace(unsigned char b) noexcept {
  unsigned char c = b & 0x7F;
  return (c >= 0x09 && c <= 0x0D) || c == 0x20;
}

constexpr bool isLineBreak(unsigned char b) noexcept { return b == '\r' || b == '\n'; }

// Printable ASCII that is neither a letter, a digit nor the space. Bytes at
// or above 0x80 are not punctuation.
constexpr bool isPunctuation(unsigned char b) noexcept {
  return (b >= 0x21 && b <= 0x2F) || (b >= 0x3A && b <= 0x40) || (b >= 0x5B && b <= 0x60) ||
         (b >= 0x7B && b <= 0x7E);
}

// The ASCII case of the low seven bits (the top bit is dropped).
constexpr unsigned char toLower(unsigned char b) noexcept {
  unsigned char c = b & 0x7F;
  return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c;
}
constexpr unsigned char toUpper(unsigned char b) noexcept {
  unsigned char c = b & 0x7F;
  return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 32) : c;
}

// Equal ignoring case: equal, or equal ASCII lower cases; bytes at or above
// 0x80 only equal themselves.
constexpr unsigned char foldAscii(unsigned char b) noexcept {
  return (b >= 'A' && b <= 'Z') ? static_cast<unsigned char>(b + 32) : b;
}
constexpr bool equalNoCase(unsigned char a, unsigned char b) noexcept {
  return foldAscii(a) == foldAscii(b);
}

} // namespace dvl::chars

#endif
