// Percent-encoding of URLs and HTML forms: '+' for a space, '%' and two
// hexadecimal digits for any other byte that is neither a word character nor
// one of the nine unreserved marks, CR LF for every line break.
#include "dvl/core/value.h"
#include "dvl/text/char_class.h"
#include "dvl/text/working_text.h"

#include <cstdint>
#include <string>

namespace dvl {
namespace {

constexpr char hexDigits[] = "0123456789ABCDEF";

bool isKept(unsigned char b) {
  for (const char *k = "-_.!~*'()"; *k != 0; ++k)
    if (b == static_cast<unsigned char>(*k))
      return true;
  return false;
}

int hexValue(unsigned char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

// Every line break (CR, LF, CR LF or LF CR) as CR LF.
std::string withCrLf(const std::string &w) {
  std::string out;
  out.reserve(w.size());
  for (size_t i = 0; i < w.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(w[i]);
    if (!chars::isLineBreak(c)) {
      out.push_back(w[i]);
      continue;
    }
    if (i + 1 < w.size() && chars::isLineBreak(static_cast<unsigned char>(w[i + 1])) &&
        w[i + 1] != w[i])
      ++i; // the partner of a two-byte line break
    out += "\r\n";
  }
  return out;
}

} // namespace

void Value::urlDecode() {
  detail::withMemoryError([&] {
    std::string w = detail::selectedText(*this);
    // Spaces first, so that a '+' produced by an escape stays a '+'.
    for (char &c : w)
      if (c == '+')
        c = ' ';
    std::string out;
    out.reserve(w.size());
    for (size_t i = 0; i < w.size(); ++i) {
      if (w[i] != '%') {
        out.push_back(w[i]);
        continue;
      }
      // The '%' and the two bytes after it (fewer at the text end) become
      // one byte: the value of the hexadecimal digits they start with.
      size_t taken = w.size() - i - 1 < 2 ? w.size() - i - 1 : 2;
      unsigned value = 0;
      for (size_t k = 1; k <= taken; ++k) {
        int digit = hexValue(static_cast<unsigned char>(w[i + k]));
        if (digit < 0)
          break;
        value = value * 16 + unsigned(digit);
      }
      out.push_back(static_cast<char>(value & 0xFF));
      i += taken;
    }
    detail::writeBack(*this, out);
  });
}

void Value::urlEncode() {
  detail::withMemoryError([&] {
    std::string w = withCrLf(detail::selectedText(*this));
    uint64_t size = 0;
    for (char c : w) {
      unsigned char b = static_cast<unsigned char>(c);
      size += (chars::isWord(b) || isKept(b) || b == ' ') ? 1 : 3;
    }
    detail::checkTextSize(size);
    std::string out;
    out.reserve(size_t(size));
    for (char c : w) {
      unsigned char b = static_cast<unsigned char>(c);
      if (chars::isWord(b) || isKept(b)) {
        out.push_back(c);
      } else if (b == ' ') {
        out.push_back('+');
      } else {
        out.push_back('%');
        out.push_back(hexDigits[b >> 4]);
        out.push_back(hexDigits[b & 0x0F]);
      }
    }
    detail::writeBack(*this, out);
  });
}

} // namespace dvl
