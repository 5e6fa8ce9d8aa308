// The storage primitives of Blob: making room, replacing byte ranges and
// storing content, over the three storage states (inline, owned, borrowed).
#include "dvl/core/blob.h"
#include "dvl/errors/except_msg.h"

#include <cstring>
#include <new>

namespace dvl {
namespace {

// A new heap buffer by the capacity rule; running out of memory raises the
// library's memory error instead of std::bad_alloc.
unsigned char *allocateFor(uint32_t n) {
  try {
    return new unsigned char[Blob::capacityFor(n)];
  } catch (const std::bad_alloc &) {
    throwOutOfMemory();
  }
}

// Room that reserve and extend could not get costs the content: the Blob is
// left empty (which also gives its memory back) and the memory error raised.
unsigned char *allocateOrEmpty(Blob &b, uint64_t n) {
  if (n > Blob::MaxSize) {
    b.reset();
    throwOutOfMemory();
  }
  try {
    return new unsigned char[Blob::capacityFor(uint32_t(n))];
  } catch (const std::bad_alloc &) {
    b.reset();
    throwOutOfMemory();
  }
}

// Sizes are computed in 64 bits so that no sum wraps before it is checked.
void checkSize(uint64_t n) {
  if (n > Blob::MaxSize)
    throwOutOfMemory();
}

// True when p points into the owned buffer of b: content about to be stored
// from there must be rescued before the buffer is freed or reused.
bool insideOwned(const Blob &b, const void *p) noexcept {
  if (b.capacity == 0 || p == nullptr)
    return false;
  auto *q = static_cast<const unsigned char *>(p);
  return q >= b.storage.pointer && q < b.storage.pointer + b.capacity;
}

// True when p points into the area that holds b's content (inline area,
// owned buffer or borrowed run); *offset is then its distance from the start.
bool insideContent(const Blob &b, const void *p, uint32_t *offset) noexcept {
  const unsigned char *start = b.data();
  uint32_t extent = b.capacity != 0 ? b.capacity : (b.isBorrowed() ? b.size : Blob::InlineSize);
  auto *q = static_cast<const unsigned char *>(p);
  if (q < start || q >= start + extent)
    return false;
  *offset = uint32_t(q - start);
  return true;
}

} // namespace

void Blob::reset() noexcept {
  if (capacity != 0)
    delete[] storage.pointer;
  storage.pointer = nullptr;
  capacity = 0;
  size = 0;
  tag = Raw;
}

void Blob::release() noexcept {
  // Inline bytes are left alone: only a heap or borrowed pointer is dropped.
  if (capacity != 0)
    delete[] storage.pointer;
  if (capacity != 0 || size > InlineSize)
    storage.pointer = nullptr;
  capacity = 0;
}

unsigned char *Blob::reserve(uint32_t n) {
  if (n <= InlineSize) {
    if (capacity != 0)
      delete[] storage.pointer;
    capacity = 0;
    // A size left above the inline area would make data() read the inline
    // bytes as a pointer.
    if (size > InlineSize)
      size = n;
    return storage.bytes;
  }
  if (n <= capacity)
    return storage.pointer;
  unsigned char *buffer = allocateOrEmpty(*this, n);
  if (capacity != 0)
    delete[] storage.pointer;
  storage.pointer = buffer;
  capacity = capacityFor(n);
  if (size > n)
    size = n;
  return buffer;
}

unsigned char *Blob::extend(uint32_t n) {
  uint64_t need = uint64_t(size) + n;
  if (need > InlineSize && need > capacity) {
    unsigned char *buffer = allocateOrEmpty(*this, need);
    std::memcpy(buffer, data(), size);
    if (capacity != 0)
      delete[] storage.pointer;
    storage.pointer = buffer;
    capacity = capacityFor(uint32_t(need));
  }
  return data() + size;
}

unsigned char *Blob::splice(uint32_t begin, uint32_t end, uint32_t n) {
  if (tag != Text)
    toText();
  // Out-of-range positions would move bytes outside the content.
  if (end > size)
    end = size;
  if (begin > end)
    begin = end;
  uint64_t wanted = uint64_t(size) - (end - begin) + n;
  checkSize(wanted);
  auto newSize = uint32_t(wanted);
  uint32_t tail = size - end;
  if (newSize > InlineSize && newSize > capacity) {
    // Allocated before anything changes, so a failure leaves the value as it
    // was.
    unsigned char *buffer = allocateFor(newSize);
    const unsigned char *old = data();
    std::memcpy(buffer, old, begin);
    std::memcpy(buffer + begin + n, old + end, tail);
    if (capacity != 0)
      delete[] storage.pointer;
    storage.pointer = buffer;
    capacity = capacityFor(newSize);
  } else if (isBorrowed()) {
    // The borrowed pointer shares the union with the inline area: keep it
    // aside while the kept bytes are copied in.
    const unsigned char *old = storage.pointer;
    std::memmove(storage.bytes, old, begin);
    std::memmove(storage.bytes + begin + n, old + end, tail);
  } else {
    unsigned char *p = data();
    std::memmove(p + begin + n, p + end, tail);
  }
  size = newSize;
  return data() + begin;
}

void Blob::setRealAt(double x, uint32_t i) {
  uint64_t need64 = (uint64_t(i) + 1) * 8;
  checkSize(need64);
  auto need = uint32_t(need64);
  if (size < need) {
    if (size == 0) {
      reserve(need);
    } else if (need > InlineSize && need > capacity) {
      // Grow by at least four elements so that a list built element by
      // element does not reallocate at every step.
      extend(need - size > 32 ? need - size : 32);
    }
    size = need;
  } else if (isBorrowed()) {
    // Never write into bytes that someone else owns.
    extend(0);
  }
  tag = Real;
  std::memcpy(data() + 8 * uint64_t(i), &x, sizeof x);
}

void Blob::setText(const void *src, uint32_t n) {
  if (src == nullptr)
    n = 0;
  checkSize(n);
  if (insideOwned(*this, src)) {
    // Text taken from this Blob's own buffer stays where it is.
    std::memmove(storage.pointer, src, n);
  } else {
    unsigned char *p = reserve(n);
    if (n != 0)
      std::memmove(p, src, n);
  }
  size = n;
  tag = Text;
}

void Blob::referBytes(const void *src, uint32_t n) {
  if (src == nullptr)
    n = 0;
  checkSize(n);
  if (insideOwned(*this, src)) {
    // Referring to our own buffer would leave a dangling pointer once it is
    // freed: keep the bytes in it instead.
    std::memmove(storage.pointer, src, n);
    size = n;
    tag = Text;
    if (n <= InlineSize) {
      unsigned char kept[InlineSize];
      std::memcpy(kept, storage.pointer, n);
      release();
      std::memcpy(storage.bytes, kept, n);
    }
    return;
  }
  release();
  if (n <= InlineSize) {
    if (n != 0)
      std::memmove(storage.bytes, src, n);
  } else {
    storage.pointer = static_cast<unsigned char *>(const_cast<void *>(src));
  }
  size = n;
  tag = Text;
}

unsigned char *Blob::textData() {
  if (tag != Text)
    toText();
  return data();
}

unsigned char *Blob::textEnd() {
  unsigned char *p = textData();
  return p + size;
}

const char *Blob::cString() {
  if (startReading()) {
    while (nextPiece(true)) {
    }
  }
  if (tag != Text)
    toText();
  unsigned char *end = extend(1);
  *end = 0;
  return reinterpret_cast<const char *>(data());
}

double Blob::realAt(uint32_t i) const noexcept {
  double x = 0;
  if ((uint64_t(i) + 1) * 8 <= size)
    std::memcpy(&x, data() + 8 * uint64_t(i), sizeof x);
  return x;
}

void appendBytes(Blob &b, const void *src, uint32_t n) {
  if (b.tag != Text)
    b.toText();
  if (src == nullptr || n == 0)
    return;
  // Bytes taken from b itself would move when extend reallocates: remember
  // their offset instead of their address.
  auto *s = static_cast<const unsigned char *>(src);
  uint32_t offset = 0;
  bool fromSelf = insideContent(b, s, &offset);
  unsigned char *p = b.extend(n);
  if (fromSelf)
    s = b.data() + offset;
  std::memmove(p, s, n);
  b.size += n;
  b.tag = Text;
}

} // namespace dvl
