// Value: the selection-aware parts of the core (destruction, clearing,
// swapping, resetting assignments) and the small comparisons and arithmetic.
#include "dvl/core/value.h"

#include <utility>

namespace dvl {

Value::~Value() {
  selBegin = -1;
  selEnd = -1;
  reset();
}

void Value::clear() {
  selBegin = -1;
  selEnd = -1;
  Blob::clear();
}

void Value::swap(Blob &other) {
  Blob::swap(other);
  if (auto *v = dynamic_cast<Value *>(&other)) {
    std::swap(selBegin, v->selBegin);
    std::swap(selEnd, v->selEnd);
  }
}

Value &Value::assignResetting(int n) {
  return assignResetting(static_cast<double>(n));
}

Value &Value::assignResetting(double x) {
  selBegin = -1;
  selEnd = -1;
  Blob::operator=(x);
  return *this;
}

void Value::selectionMoved() {}

bool Blob::operator==(char c) {
  Blob other(c);
  return compare(other) == 0;
}

bool Blob::operator==(const char *s) {
  Blob other(s);
  return compare(other) == 0;
}

bool Value::equals(char c) {
  return *this == c;
}
bool Value::equals(const char *s) {
  return *this == s;
}

bool Blob::operator<(int n) {
  if (isEmpty())
    return true;
  // Only a numeric value is below a number; asReal leaves one as Real.
  return asReal() < n && tag == Real;
}

bool Blob::operator>(int n) {
  if (isEmpty())
    return false;
  if (n < asReal())
    return true;
  // A text that is not a number counts as greater than every number.
  return tag != Real;
}

Value &Value::operator++() {
  return assignResetting(asReal() + 1);
}

Value &Value::operator+=(Blob &other) {
  double a = asReal();
  double b = other.asReal();
  return assignResetting(a + b);
}

} // namespace dvl
