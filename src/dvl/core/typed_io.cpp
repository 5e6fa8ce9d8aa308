// Typed put and get: C scalars and byte runs written into a value at its
// selection and read back, in native byte order, the bytes themselves never
// converted. long and unsigned long travel as 4 bytes on every platform, so
// that a frame built on an LP64 system has the same layout as on Windows.
#include "dvl/core/value.h"

#include <cstring>

namespace dvl {
namespace {

int32_t clampTo(int32_t p, int32_t length) {
  return p < 0 ? 0 : (p > length ? length : p);
}

// Selects the next w bytes after the previous read and copies them to out;
// past the end out is zeroed and the selection ends at the end.
void readNext(Value &v, void *out, int32_t w) {
  if (v.selBegin < 0)
    v.selBegin = 0;
  if (v.selEnd < 0)
    v.selEnd = v.selBegin;
  int32_t have = v.byteSize();
  int64_t end = int64_t(v.selEnd) + w;
  v.selBegin = v.selEnd;
  if (end > have) {
    v.selEnd = have;
    // A selection that lay beyond the end would otherwise be left inverted.
    if (v.selBegin > have)
      v.selBegin = have;
    std::memset(out, 0, size_t(w));
    return;
  }
  v.selEnd = int32_t(end);
  std::memcpy(out, v.data() + v.selBegin, size_t(w));
}

template <typename Stored, typename T> void readAs(Value &v, T &out) {
  Stored s;
  readNext(v, &s, sizeof s);
  out = static_cast<T>(s);
}

} // namespace

void Value::putBytes(const void *src, int32_t n) {
  if (src == nullptr || n < 0)
    n = 0;
  // The put turns the value into text first: the selection is resolved
  // against that text, so a number's stored bytes never set the positions.
  int32_t have = byteSize();
  if (tag != Text) {
    toText();
    have = static_cast<int32_t>(size);
  }
  if (selEnd < 0)
    selEnd = have;
  if (selBegin < 0)
    selBegin = selEnd;
  int32_t begin = clampTo(selBegin, have);
  int32_t end = clampTo(selEnd, have);
  if (end < begin)
    end = begin;
  unsigned char *p = splice(uint32_t(begin), uint32_t(end), uint32_t(n));
  if (n != 0)
    std::memcpy(p, src, size_t(n));
  selBegin = selEnd = begin + n;
  changed();
}

// Every typed form goes through the untyped entry, so that a class which
// stores its bytes elsewhere overrides one function for all of them.
void Value::putBytes(const double *src, int32_t n) {
  putBytes(static_cast<const void *>(src), n);
}
void Value::putBytes(const float *src, int32_t n) {
  putBytes(static_cast<const void *>(src), n);
}
void Value::putBytes(const int *src, int32_t n) {
  putBytes(static_cast<const void *>(src), n);
}
void Value::putBytes(const unsigned *src, int32_t n) {
  putBytes(static_cast<const void *>(src), n);
}
void Value::putBytes(const long *src, int32_t n) {
  putBytes(static_cast<const void *>(src), n);
}
void Value::putBytes(const unsigned long *src, int32_t n) {
  putBytes(static_cast<const void *>(src), n);
}
void Value::putBytes(const short *src, int32_t n) {
  putBytes(static_cast<const void *>(src), n);
}
void Value::putBytes(const unsigned short *src, int32_t n) {
  putBytes(static_cast<const void *>(src), n);
}
void Value::putBytes(const char *src, int32_t n) {
  putBytes(static_cast<const void *>(src), n);
}
void Value::putBytes(const signed char *src, int32_t n) {
  putBytes(static_cast<const void *>(src), n);
}
void Value::putBytes(const unsigned char *src, int32_t n) {
  putBytes(static_cast<const void *>(src), n);
}
void Value::putBytes(const bool *src, int32_t n) {
  putBytes(static_cast<const void *>(src), n);
}

void Value::putRaw(double v) {
  putBytes(static_cast<const void *>(&v), 8);
}
void Value::putRaw(float v) {
  putBytes(static_cast<const void *>(&v), 4);
}
void Value::putRaw(int v) {
  auto s = static_cast<int32_t>(v);
  putBytes(static_cast<const void *>(&s), 4);
}
void Value::putRaw(unsigned v) {
  auto s = static_cast<uint32_t>(v);
  putBytes(static_cast<const void *>(&s), 4);
}
void Value::putRaw(long v) {
  auto s = static_cast<int32_t>(v);
  putBytes(static_cast<const void *>(&s), 4);
}
void Value::putRaw(unsigned long v) {
  auto s = static_cast<uint32_t>(v);
  putBytes(static_cast<const void *>(&s), 4);
}
void Value::putRaw(short v) {
  auto s = static_cast<int16_t>(v);
  putBytes(static_cast<const void *>(&s), 2);
}
void Value::putRaw(unsigned short v) {
  auto s = static_cast<uint16_t>(v);
  putBytes(static_cast<const void *>(&s), 2);
}
void Value::putRaw(char v) {
  putBytes(static_cast<const void *>(&v), 1);
}
void Value::putRaw(signed char v) {
  putBytes(static_cast<const void *>(&v), 1);
}
void Value::putRaw(unsigned char v) {
  putBytes(static_cast<const void *>(&v), 1);
}
void Value::putRaw(bool v) {
  unsigned char b = v ? 1 : 0;
  putBytes(static_cast<const void *>(&b), 1);
}

void Value::getBytes(void *dst) {
  int32_t have = byteSize();
  if (selBegin < 0)
    selBegin = 0;
  if (selEnd < 0)
    selEnd = have;
  int32_t begin = clampTo(selBegin, have);
  int32_t end = clampTo(selEnd, have);
  if (dst != nullptr && end > begin)
    std::memcpy(dst, data() + begin, size_t(end - begin));
}

void Value::getBytes(double *dst) {
  getBytes(static_cast<void *>(dst));
}
void Value::getBytes(float *dst) {
  getBytes(static_cast<void *>(dst));
}
void Value::getBytes(int *dst) {
  getBytes(static_cast<void *>(dst));
}
void Value::getBytes(unsigned *dst) {
  getBytes(static_cast<void *>(dst));
}
void Value::getBytes(long *dst) {
  getBytes(static_cast<void *>(dst));
}
void Value::getBytes(unsigned long *dst) {
  getBytes(static_cast<void *>(dst));
}
void Value::getBytes(short *dst) {
  getBytes(static_cast<void *>(dst));
}
void Value::getBytes(unsigned short *dst) {
  getBytes(static_cast<void *>(dst));
}
void Value::getBytes(char *dst) {
  getBytes(static_cast<void *>(dst));
}
void Value::getBytes(signed char *dst) {
  getBytes(static_cast<void *>(dst));
}
void Value::getBytes(unsigned char *dst) {
  getBytes(static_cast<void *>(dst));
}
void Value::getBytes(bool *dst) {
  getBytes(static_cast<void *>(dst));
}

void Value::getRaw(double &out) {
  readAs<double>(*this, out);
}
void Value::getRaw(float &out) {
  readAs<float>(*this, out);
}
void Value::getRaw(int &out) {
  readAs<int32_t>(*this, out);
}
void Value::getRaw(unsigned &out) {
  readAs<uint32_t>(*this, out);
}
void Value::getRaw(long &out) {
  readAs<int32_t>(*this, out);
}
void Value::getRaw(unsigned long &out) {
  readAs<uint32_t>(*this, out);
}
void Value::getRaw(short &out) {
  readAs<int16_t>(*this, out);
}
void Value::getRaw(unsigned short &out) {
  readAs<uint16_t>(*this, out);
}
void Value::getRaw(char &out) {
  readAs<char>(*this, out);
}
void Value::getRaw(signed char &out) {
  readAs<signed char>(*this, out);
}

void Value::getRaw(unsigned char &out) {
  readAs<unsigned char>(*this, out);
  selectionMoved();
}

void Value::getRaw(bool &out) {
  // Read as a byte: any non-zero byte is true, and no invalid bool is formed.
  unsigned char b;
  readNext(*this, &b, 1);
  out = b != 0;
  selectionMoved();
}

} // namespace dvl
