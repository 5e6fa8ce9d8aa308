// Powers of ten for the number formatter and reader. Scaling by table
// entries instead of a power function keeps every result the same on every
// compiler and C library: each entry is the double nearest to its power (the
// positive powers up to 10^22 are exact).
#ifndef DVL_CORE_POWERS_OF_TEN_H
#define DVL_CORE_POWERS_OF_TEN_H

#include <cstdint>

namespace dvl::powers {

// 10^i, 10^(10 i) and 10^(100 i).
inline constexpr double units[10] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
inline constexpr double tens[10] = {1e0, 1e10, 1e20, 1e30, 1e40, 1e50, 1e60, 1e70, 1e80, 1e90};
inline constexpr double hundreds[4] = {1e0, 1e100, 1e200, 1e300};

// Their reciprocals.
inline constexpr double unitsInverse[10] = {1e0,  1e-1, 1e-2, 1e-3, 1e-4,
                                            1e-5, 1e-6, 1e-7, 1e-8, 1e-9};
inline constexpr double tensInverse[10] = {1e0,   1e-10, 1e-20, 1e-30, 1e-40,
                                           1e-50, 1e-60, 1e-70, 1e-80, 1e-90};
inline constexpr double hundredsInverse[4] = {1e0, 1e-100, 1e-200, 1e-300};

// Half a unit of the i-th of 15 significant digits: 5 * 10^(i - 15).
inline constexpr double halfDigit[15] = {5e-15, 5e-14, 5e-13, 5e-12, 5e-11, 5e-10, 5e-9, 5e-8,
                                         5e-7,  5e-6,  5e-5,  5e-4,  5e-3,  5e-2,  5e-1};

// 10^n exactly, for 0 <= n <= 22.
constexpr double exact(int n) {
  return units[n % 10] * tens[n / 10];
}

// x * 10^n, for an x of 0 or at least 1, such as the digits of a number read as
// an integer, without passing outside the range of doubles on the way: the
// steps go from the smallest power to the largest, so x moves steadily
// towards the result and only the last step can leave the normal range.
double scaleByPowerOfTen(double x, int64_t n);

} // namespace dvl::powers

#endif
