// Reading the content of values in the fuzz targets: texts, lists of reals,
// and how far one number is from another.
#ifndef SCANFILL_FUZZ_REAL_LISTS_H
#define SCANFILL_FUZZ_REAL_LISTS_H

#include "dvl/core/blob.h"

#include <string>
#include <vector>

namespace fuzz {

// The content bytes, without conversion.
std::string bytesOf(const dvl::Blob &b);
// The elements of a Real value.
std::vector<double> realsOf(const dvl::Blob &b);
// The list as text, for messages: each element with 17 digits.
std::string listText(const std::vector<double> &reals);

// The same double: equal bits, or both NaN.
bool sameReal(double a, double b);
bool sameReals(const std::vector<double> &a, const std::vector<double> &b);

// |actual - expected| / |expected|; 0 when both are equal, infinity when
// they differ and expected is 0 or either is not finite.
double relativeError(double actual, double expected);

} // namespace fuzz

#endif
