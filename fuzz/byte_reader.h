// Hands out the bytes of a fuzz input one at a time; past the end it
// answers 0, so that a target can decode operations without bounds checks.
#ifndef SCANFILL_FUZZ_BYTE_READER_H
#define SCANFILL_FUZZ_BYTE_READER_H

#include <cstddef>
#include <cstdint>

namespace fuzz {

class ByteReader {
public:
  ByteReader(const uint8_t *data, size_t size) : data(data), size(size) {}

  bool done() const { return position >= size; }
  uint8_t next() { return position < size ? data[position++] : 0; }

private:
  const uint8_t *data;
  size_t size;
  size_t position = 0;
};

} // namespace fuzz

#endif
