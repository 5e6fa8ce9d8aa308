// Keys for the DATA fuzz target: the many forms in which a caller may give
// a key (an integer, a double, a numeric text such as "007", "(5)", "0x1F" or
// "<TRUE>", a text that is no number) and the normal form a reference
// container orders them by. Every numeric form of one number is one key.
#ifndef SCANFILL_FUZZ_DATA_KEYS_H
#define SCANFILL_FUZZ_DATA_KEYS_H

#include "byte_reader.h"

#include "dvl/core/blob.h"

#include <string>

namespace fuzz {

// A key in normal form: a number, or a text that is no number.
struct RefKey {
  bool isText = false;
  double number = 0;
  std::string text;
};

// The order of DATA keys: numbers first, in numeric order, then texts in
// the letter order of dvl's compareText (taken from dvl::Blob::compare on
// copies, so the texts themselves are never converted).
struct RefKeyLess {
  bool operator()(const RefKey &a, const RefKey &b) const;
};

// The key as a value of its own, for comparing with a node's key.
void storeKey(const RefKey &key, dvl::Blob &out);

// Decodes one key from the input into out, in one of its forms, and returns
// its normal form; empty is set for the empty key, which finds nothing.
RefKey readKey(ByteReader &in, dvl::Blob &out, bool &empty);

// Describes a key for messages.
std::string describeKey(const RefKey &key);

} // namespace fuzz

#endif
