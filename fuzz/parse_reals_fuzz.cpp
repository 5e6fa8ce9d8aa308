// Any bytes, as a Text value, read as numbers: parseReals, asReal and the
// in-place conversion that compare performs.
//
// Invariants:
// - the result is a non-empty Real list, with no negative zero;
// - a value that became Real holds exactly that list (a whole number of
//   doubles); any other value keeps its text byte for byte;
// - the value read in one piece, by reference (borrowed bytes, which are
//   never written) and in pieces gives the same list and the same verdict;
// - asReal is the first element; compare of two copies converts both alike;
// - a Real value written back as text (toText) reads back as the same list,
//   within 1e-14 of each finite element;
// - a plain decimal list reads within its rounding error of strtod, and a
//   text made only of decimal characters is numeric exactly when it is one.
#include "decimal_oracle.h"
#include "fuzz_check.h"
#include "pieced_text.h"
#include "real_lists.h"

#include "dvl/core/value.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using fuzz::bytesOf;
using fuzz::listText;
using fuzz::printable;
using fuzz::realsOf;
using fuzz::sameReals;

namespace {

struct Reading {
  std::vector<double> numbers; // parseReals' result
  bool becameReal;             // the value was converted in place
};

Reading readIn(dvl::Blob &value, const std::string &text, const char *how) {
  dvl::Blob out;
  value.parseReals(out);
  FUZZ_CHECK(out.tag == dvl::Real && out.size >= 8 && out.size % 8 == 0, how,
             ": the result is no list of reals, tag ", out.tag, " size ", out.size, " for ",
             printable(text));
  Reading reading{realsOf(out), value.tag == dvl::Real};
  for (double x : reading.numbers)
    FUZZ_CHECK(!(x == 0 && std::signbit(x)), how, ": a negative zero from ", printable(text));
  if (reading.becameReal) {
    FUZZ_CHECK(value.size % 8 == 0 && sameReals(realsOf(value), reading.numbers), how,
               ": the converted value ", listText(realsOf(value)), " differs from the result ",
               listText(reading.numbers), " for ", printable(text));
  }
  return reading;
}

void checkKeepsText(dvl::Blob &value, const std::string &text, const char *how) {
  FUZZ_CHECK(value.tag == dvl::Text && bytesOf(value) == text, how,
             ": a text that is not numeric changed: tag ", value.tag, ", ",
             printable(bytesOf(value)), " for ", printable(text));
}

// Reads the text of a Real value back and compares it with the numbers.
void checkRoundTrip(const std::vector<double> &numbers, const std::string &input) {
  dvl::Value written;
  for (size_t i = 0; i < numbers.size(); ++i)
    written.setRealAt(numbers[i], uint32_t(i));
  written.toText();
  const std::string text = bytesOf(written);
  FUZZ_CHECK(written.tag == dvl::Text && text.size() <= 24 * numbers.size(), "toText wrote ",
             printable(text), " for ", listText(numbers));
  dvl::Blob out;
  written.parseReals(out);
  std::vector<double> back = realsOf(out);
  FUZZ_CHECK(written.tag == dvl::Real && back.size() == numbers.size(), "the text ",
             printable(text), " of ", listText(numbers), " does not read back as ", numbers.size(),
             " numbers (input ", printable(input), ")");
  for (size_t i = 0; i < numbers.size(); ++i) {
    double x = numbers[i];
    if (std::isfinite(x)) {
      FUZZ_CHECK(fuzz::relativeError(back[i], x) <= 1e-14 || (x == 0 && back[i] == 0), "element ",
                 i, " of ", printable(text), " reads back as ", back[i], " instead of ", x);
    } else {
      FUZZ_CHECK(fuzz::sameReal(back[i], x), "element ", i, " of ", printable(text),
                 " reads back as ", back[i], " instead of ", x);
    }
  }
}

// The reader accumulates digits in doubles and scales by inexact powers of
// ten: a few roundings per digit and per scaling step, relative to the
// value, and at most a unit of the last place below the normal range.
bool closeToDecimal(double actual, const fuzz::DecimalNumber &expected) {
  const double tolerance = double(2 * expected.digits + 16) * DBL_EPSILON;
  const double e = expected.value;
  if (std::isinf(e) || std::isinf(actual)) {
    double finite = std::isinf(e) ? actual : e;
    return (std::isinf(e) && std::isinf(actual) && (e > 0) == (actual > 0)) ||
           std::fabs(finite) >= DBL_MAX * (1 - tolerance);
  }
  return std::fabs(actual - e) <= tolerance * std::fabs(e) + DBL_TRUE_MIN;
}

void checkAgainstStrtod(const std::string &text, const Reading &reading) {
  if (!fuzz::onlyDecimalCharacters(text))
    return;
  std::vector<fuzz::DecimalNumber> expected;
  bool plain = fuzz::readPlainDecimals(text, expected);
  FUZZ_CHECK(plain == reading.becameReal, printable(text), (plain ? " is" : " is not"),
             " a list of plain decimals, but the reader found it",
             (reading.becameReal ? "" : " not"), " numeric");
  if (!plain)
    return;
  FUZZ_CHECK(expected.size() == reading.numbers.size(), printable(text), " has ", expected.size(),
             " numbers, the reader found ", reading.numbers.size());
  for (size_t i = 0; i < expected.size(); ++i)
    FUZZ_CHECK(closeToDecimal(reading.numbers[i], expected[i]), "element ", i, " of ",
               printable(text), " reads as ", reading.numbers[i], ", strtod gives ",
               expected[i].value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size > 1u << 16)
    return 0;
  const std::string text(reinterpret_cast<const char *>(data), size);

  // In one piece, in storage of its own.
  dvl::Value owned;
  owned.setText(text.data(), uint32_t(size));
  const Reading reading = readIn(owned, text, "owned");
  if (!reading.becameReal)
    checkKeepsText(owned, text, "owned");

  // By reference: longer texts are borrowed, and the conversion must leave
  // the owner's bytes alone.
  std::vector<char> bytes(text.begin(), text.end());
  dvl::Value borrowed(bytes.data(), uint32_t(size), dvl::Text);
  Reading byReference = readIn(borrowed, text, "borrowed");
  FUZZ_CHECK(std::string(bytes.begin(), bytes.end()) == text,
             "reading a borrowed text wrote into its owner's bytes: ", printable(text));
  FUZZ_CHECK(sameReals(byReference.numbers, reading.numbers) &&
                 byReference.becameReal == reading.becameReal,
             "by reference ", listText(byReference.numbers), " for ", listText(reading.numbers),
             " from ", printable(text));
  if (!byReference.becameReal)
    checkKeepsText(borrowed, text, "borrowed");

  // In pieces: the same numbers; the value keeps its pieces.
  fuzz::PiecedText pieced(text, 1 + size % 7);
  Reading inPieces = readIn(pieced, text, "pieced");
  FUZZ_CHECK(!inPieces.becameReal, "a value read in pieces was converted: ", printable(text));
  FUZZ_CHECK(sameReals(inPieces.numbers, reading.numbers), "in pieces of ", 1 + size % 7, ": ",
             listText(inPieces.numbers), " for ", listText(reading.numbers), " from ",
             printable(text));

  // asReal is the first number; the conversion is the same.
  dvl::Value first;
  first.setText(text.data(), uint32_t(size));
  double x = first.asReal();
  FUZZ_CHECK(fuzz::sameReal(x, reading.numbers[0]), "asReal ", x, " for ", reading.numbers[0],
             " from ", printable(text));
  FUZZ_CHECK((first.tag == dvl::Real) == reading.becameReal,
             "asReal and parseReals disagree on converting ", printable(text));

  // compare converts both sides in place, and a value equals its copy
  // unless it holds a NaN (an unordered pair compares as 1).
  dvl::Value a, b;
  a.setText(text.data(), uint32_t(size));
  b.setText(text.data(), uint32_t(size));
  int order = a.compare(b);
  bool hasNaN = false;
  for (double n : reading.numbers)
    hasNaN = hasNaN || std::isnan(n);
  int expectedOrder = reading.becameReal && hasNaN ? 1 : 0;
  FUZZ_CHECK(order == expectedOrder, "compare of two copies of ", printable(text), " gives ",
             order);
  FUZZ_CHECK((a.tag == dvl::Real) == reading.becameReal &&
                 (b.tag == dvl::Real) == reading.becameReal,
             "compare and parseReals disagree on converting ", printable(text));
  if (size != 0 && !reading.becameReal) {
    checkKeepsText(a, text, "compare");
    checkKeepsText(b, text, "compare");
  }

  if (reading.becameReal)
    checkRoundTrip(reading.numbers, text);
  checkAgainstStrtod(text, reading);
  return 0;
}
