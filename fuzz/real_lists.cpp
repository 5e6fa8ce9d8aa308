// Reading the content of values in the fuzz targets.
#include "real_lists.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>

namespace fuzz {

std::string bytesOf(const dvl::Blob &b) {
  // The explicit size keeps zero bytes inside the content, where a C string would end.
  return std::string(reinterpret_cast<const char *>(b.data()), b.size);
}

std::vector<double> realsOf(const dvl::Blob &b) {
  std::vector<double> reals(b.realCount());
  for (uint32_t i = 0; i < b.realCount(); ++i)
    reals[i] = b.realAt(i);
  return reals;
}

std::string listText(const std::vector<double> &reals) {
  std::ostringstream out;
  // 17 significant digits print any two different finite doubles differently.
  out.precision(17);
  for (size_t i = 0; i < reals.size(); ++i)
    out << (i == 0 ? "" : ",") << reals[i];
  return out.str();
}

bool sameReal(double a, double b) {
  // NaNs may differ in their bits, so they never reach the memcmp.
  if (std::isnan(a) || std::isnan(b))
    return std::isnan(a) && std::isnan(b);
  // Unlike ==, this tells 0.0 from -0.0.
  return std::memcmp(&a, &b, sizeof a) == 0;
}

bool sameReals(const std::vector<double> &a, const std::vector<double> &b) {
  // Keeps b[i] below in range.
  if (a.size() != b.size())
    return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!sameReal(a[i], b[i]))
      return false;
  return true;
}

double relativeError(double actual, double expected) {
  // Also covers 0 against -0, and equal infinities, whose difference would be NaN.
  if (actual == expected)
    return 0;
  if (expected == 0 || !std::isfinite(actual) || !std::isfinite(expected))
    return std::numeric_limits<double>::infinity();
  // For example, 9 against an expected 10 gives 1 / 10 = 0.1.
  return std::fabs(actual - expected) / std::fabs(expected);
}

} // namespace fuzz
