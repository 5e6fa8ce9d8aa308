// The text of a value as a std::string, for comparing in assertions.
#ifndef SCANFILL_TESTS_APP_TEXT_OF_H
#define SCANFILL_TESTS_APP_TEXT_OF_H

#include "dvl/core/blob.h"

#include <string>

inline std::string textOf(dvl::Blob &value) {
  int32_t n = value.length();
  return std::string(reinterpret_cast<const char *>(value.textData()), static_cast<size_t>(n));
}

#endif
