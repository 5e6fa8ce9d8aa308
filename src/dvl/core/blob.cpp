// Blob construction, copying, assignment and the first group of virtual
// operations that every value class shares.
#include "dvl/core/blob.h"

#include <cstring>
#include <new>
#include <utility>

namespace dvl {

Blob::Blob() noexcept {
  storage.pointer = nullptr;
}

Blob::Blob(char c) : tag(Text), size(1) {
  storage.pointer = nullptr;
  storage.bytes[0] = static_cast<unsigned char>(c);
}

Blob::Blob(int n) : Blob(static_cast<double>(n)) {}

Blob::Blob(double x) : tag(Real), size(8) {
  storage.pointer = nullptr;
  std::memcpy(storage.bytes, &x, sizeof x);
}

Blob::Blob(const char *s) {
  storage.pointer = nullptr;
  if (s != nullptr)
    setText(s, static_cast<uint32_t>(std::strlen(s)));
}

Blob::Blob(const void *bytes, uint32_t length, int32_t kind) {
  storage.pointer = nullptr;
  referBytes(bytes, length);
  tag = kind;
}

Blob::Blob(const Blob &other) {
  storage.pointer = nullptr;
  assign(other);
}

Blob::~Blob() {
  reset();
}

bool Blob::loadPieceAt(uint32_t) {
  return false;
}
bool Blob::startReading() {
  return false;
}
bool Blob::nextPiece(bool) {
  return false;
}
void Blob::changed() {}

int32_t Blob::length() {
  startReading();
  if (tag != Text)
    toText();
  return static_cast<int32_t>(size);
}

int32_t Blob::byteSize() {
  startReading();
  return static_cast<int32_t>(size);
}

int32_t Blob::totalLength() {
  return length();
}
bool Blob::isReadable() {
  return true;
}
bool Blob::isWritable() {
  return true;
}

bool Blob::isEmpty() {
  startReading();
  return size == 0;
}

void Blob::clear() {
  reset();
  changed();
}

void Blob::swap(Blob &other) {
  // Pointers change hands with the storage area, so owned and borrowed
  // buffers move without copying.
  std::swap(tag, other.tag);
  std::swap(size, other.size);
  std::swap(capacity, other.capacity);
  std::swap(storage, other.storage);
}

Blob &Blob::operator=(bool b) {
  release();
  tag = Boolean;
  size = 1;
  storage.bytes[0] = b ? 1 : 0;
  changed();
  return *this;
}

Blob &Blob::operator=(int n) {
  return *this = static_cast<double>(n);
}

Blob &Blob::operator=(double x) {
  release();
  tag = Real;
  size = 8;
  std::memcpy(storage.bytes, &x, sizeof x);
  changed();
  return *this;
}

Blob &Blob::operator=(const char *s) {
  if (s == nullptr)
    reset();
  else
    setText(s, static_cast<uint32_t>(std::strlen(s)));
  changed();
  return *this;
}

void Blob::assign(const Blob &other) {
  if (&other == this)
    return;
  // Reading brings a piecewise source up to date, which changes its state
  // but not its value: the copy is logically const.
  Blob &source = const_cast<Blob &>(other);
  if (source.startReading()) {
    copyFromPieces(source);
  } else {
    unsigned char *p = reserve(source.size);
    if (source.size != 0)
      std::memcpy(p, source.data(), source.size);
    size = source.size;
  }
  tag = source.tag;
}

void Blob::copyFromPieces(Blob &source) {
  // Forget borrowed bytes before appending: the first extend then starts
  // from the inline area or this Blob's own buffer.
  if (isBorrowed())
    storage.pointer = nullptr;
  size = 0;
  bool grownAhead = false;
  do {
    uint32_t n = source.size;
    // The capacity rule gives a buffer just big enough, so growing by each
    // piece would copy everything held so far once per piece: a long line
    // of a file would take quadratic time. When a new buffer is needed,
    // room for half as much again as is held is asked for, and the buffer
    // is brought back to the rule's size at the end.
    uint32_t room = n;
    uint64_t need = uint64_t(size) + n;
    if (need > InlineSize && need > capacity && size / 2 > n &&
        uint64_t(size) + size / 2 <= MaxSize) {
      room = size / 2;
      grownAhead = true;
    }
    unsigned char *p = extend(room);
    if (n != 0)
      std::memcpy(p, source.data(), n);
    size += n;
  } while (source.nextPiece(false));
  if (grownAhead)
    fitCapacity();
}

void Blob::fitCapacity() noexcept {
  if (capacity == 0 || size <= InlineSize || capacity == capacityFor(size))
    return;
  // Without memory for the exact buffer the larger one simply stays.
  auto *buffer = new (std::nothrow) unsigned char[capacityFor(size)];
  if (buffer == nullptr)
    return;
  std::memcpy(buffer, storage.pointer, size);
  delete[] storage.pointer;
  storage.pointer = buffer;
  capacity = capacityFor(size);
}

void Blob::assignNotify(const Blob &other) {
  assign(other);
  changed();
}

void Blob::takeFrom(Blob &other) {
  if (&other == this)
    return;
  release();
  if (other.size > InlineSize && other.capacity != 0) {
    storage.pointer = other.storage.pointer;
    capacity = other.capacity;
    other.storage.pointer = nullptr;
    other.capacity = 0;
  } else if (other.size > InlineSize) {
    // Borrowed bytes stay with their owner: this Blob gets its own copy.
    unsigned char *p = reserve(other.size);
    std::memcpy(p, other.storage.pointer, other.size);
  } else if (other.size != 0) {
    std::memcpy(storage.bytes, other.data(), other.size);
  }
  size = other.size;
  tag = other.tag;
  other.size = 0;
}

} // namespace dvl
