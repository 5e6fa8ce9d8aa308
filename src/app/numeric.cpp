#include "app/numeric.h"

#include <cstring>

namespace scanfill {
namespace {

// The selected text of v, taken from a copy so that reading it does not turn
// a number held in v into text.
dvl::Value selectedText(dvl::Value &v) {
  dvl::Value copy(v);
  copy.selBegin = v.selBegin;
  copy.selEnd = v.selEnd;
  return copy.copySelection();
}

} // namespace

bool isNumeric(dvl::Value &v) {
  dvl::Value text = selectedText(v);
  if (text.isEmpty())
    return false;
  dvl::Blob numbers;
  text.parseReals(numbers);
  // Only a text read to its end without a stray character becomes a number.
  return text.tag == dvl::Real;
}

bool consistsOf(dvl::Value &v, dvl::Blob &set) {
  dvl::Value text = selectedText(v);
  dvl::Value members(set);
  int32_t memberCount = members.length();
  const unsigned char *memberBytes = members.textData();
  int32_t n = text.length();
  if (n == 0)
    return false;
  const unsigned char *bytes = text.textData();
  for (int32_t i = 0; i < n; ++i)
    if (memberCount == 0 ||
        std::memchr(memberBytes, bytes[i], static_cast<size_t>(memberCount)) == nullptr)
      return false;
  return true;
}

bool consistsOf(dvl::Value &v, const char *set) {
  dvl::Blob members(set);
  return consistsOf(v, members);
}

} // namespace scanfill
