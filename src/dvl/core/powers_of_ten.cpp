// Scaling by a power of ten in steps of the tables' powers.
#include "dvl/core/powers_of_ten.h"

#include <cmath>

namespace dvl::powers {

double scaleByPowerOfTen(double x, int64_t n) {
  const uint64_t m = n < 0 ? uint64_t(0) - uint64_t(n) : uint64_t(n);
  // Dividing by the exact powers is more accurate than multiplying by their
  // inexact reciprocals.
  if (n >= 0) {
    x *= units[m % 10];
    x *= tens[m / 10 % 10];
    for (uint64_t h = m / 100; h != 0 && !std::isinf(x);) {
      uint64_t step = h < 3 ? h : 3;
      x *= hundreds[step];
      h -= step;
    }
  } else {
    x /= units[m % 10];
    x /= tens[m / 10 % 10];
    for (uint64_t h = m / 100; h != 0 && x != 0;) {
      uint64_t step = h < 3 ? h : 3;
      x /= hundreds[step];
      h -= step;
    }
  }
  return x;
}

} // namespace dvl::powers
