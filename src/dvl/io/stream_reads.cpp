// Reading C scalars and byte runs out of a stream. Unlike a plain value,
// which selects the bytes after its selection and reads those, a stream
// reads at the selection's begin and moves the begin forward, so that
// successive reads walk the file: an unset begin counts as 0, an unset end
// as the logical length, and the begin never passes the end.
//
// Every form counts an unset end as the logical length, the unsigned char
// form too: one form that read nothing there would deliver 0 for a byte
// the file holds and never move, so a loop reading bytes until the end
// would not end.
#include "dvl/io/stream.h"
#include "dvl/io/stream_reading.h"

#include <cstring>

namespace dvl {
namespace {

// Copies the n logical bytes from offset on into dst, piece by piece.
void copyOut(Stream &s, int32_t offset, unsigned char *dst, int32_t n) {
  detail::ForwardCursor cursor(s, offset);
  while (n > 0) {
    if (cursor.available() == 0 && !cursor.advance())
      return;
    int32_t k = cursor.available() < n ? cursor.available() : n;
    std::memcpy(dst, cursor.piece(), size_t(k));
    cursor.skip(k);
    dst += k;
    n -= k;
  }
}

// Delivers the w bytes at the begin and moves the begin past them (not past
// the end). With the begin at the end, or fewer than w bytes left in the
// file, out is zero, as a plain value gives 0 for a read beyond its end.
void readAtBegin(Stream &s, void *out, int32_t w) {
  int32_t total = detail::settledLength(s);
  int32_t b = s.selBegin < 0 ? 0 : s.selBegin;
  int32_t e = s.selEnd < 0 ? total : s.selEnd;
  std::memset(out, 0, size_t(w));
  if (b < e) {
    if (int64_t(b) + w <= total)
      copyOut(s, b, static_cast<unsigned char *>(out), w);
    b = int64_t(b) + w < e ? b + w : e;
  }
  s.selBegin = b;
}

template <typename Stored, typename T> void readAs(Stream &s, T &out) {
  Stored stored;
  readAtBegin(s, &stored, int32_t(sizeof stored));
  out = static_cast<T>(stored);
}

} // namespace

void Stream::getBytes(void *dst) {
  int32_t total = detail::settledLength(*this);
  int32_t b = selBegin < 0 ? 0 : selBegin;
  int32_t e = selEnd < 0 ? total : selEnd;
  if (dst != nullptr && e > b)
    copyOut(*this, b, static_cast<unsigned char *>(dst), e - b);
}

void Stream::getRaw(double &out) {
  readAs<double>(*this, out);
}
void Stream::getRaw(float &out) {
  readAs<float>(*this, out);
}
void Stream::getRaw(int &out) {
  readAs<int32_t>(*this, out);
}
void Stream::getRaw(unsigned &out) {
  readAs<uint32_t>(*this, out);
}
void Stream::getRaw(long &out) {
  readAs<int32_t>(*this, out);
}
void Stream::getRaw(unsigned long &out) {
  readAs<uint32_t>(*this, out);
}
void Stream::getRaw(short &out) {
  readAs<int16_t>(*this, out);
}
void Stream::getRaw(unsigned short &out) {
  readAs<uint16_t>(*this, out);
}
void Stream::getRaw(char &out) {
  readAs<char>(*this, out);
}
void Stream::getRaw(signed char &out) {
  readAs<signed char>(*this, out);
}

void Stream::getRaw(unsigned char &out) {
  readAs<unsigned char>(*this, out);
  selectionMoved();
}

void Stream::getRaw(bool &out) {
  // Read as a byte: any non-zero byte is true, and no invalid bool is formed.
  unsigned char b;
  readAtBegin(*this, &b, 1);
  out = b != 0;
  selectionMoved();
}

} // namespace dvl
