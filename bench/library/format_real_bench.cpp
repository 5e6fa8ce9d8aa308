// formatReal with 15 digits against the C library's "%.15g" and std::to_chars
// (shortest and 15 digits of precision), each writing the text of every
// number of a batch into a small buffer.
#include "dvl/core/blob.h"
#include "ratio_report.h"
#include "sample_data.h"
#include "suites.h"

#include <charconv>
#include <cstdio>

namespace bench {
namespace {

// Also the item count that finish reports per iteration, so the vectors given to addGroup must
// hold exactly this many numbers.
constexpr size_t BatchSize = 4096;

void addGroup(const std::string &group, const std::vector<double> &values) {
  auto finish = [](benchmark::State &state) {
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * BatchSize));
  };
  // The values are captured by copy because registration only stores the lambda; it runs after
  // addGroup has returned and its arguments are gone.
  addContender(group, Library, [values, finish](benchmark::State &state) {
    dvl::Blob text;
    for (auto _ : state) {
      for (double x : values) {
        text.reset();
        text.formatReal(x, 15, false);
        benchmark::DoNotOptimize(text.data());
        benchmark::ClobberMemory();
      }
    }
    finish(state);
  });
  addContender(group, "snprintf %.15g", [values, finish](benchmark::State &state) {
    // Room for the longest %.15g text of a finite double: -1.23456789012345e-308 has 22
    // characters, 23 with the terminator.
    char text[32];
    for (auto _ : state) {
      for (double x : values) {
        benchmark::DoNotOptimize(std::snprintf(text, sizeof text, "%.15g", x));
        benchmark::ClobberMemory();
      }
    }
    finish(state);
  });
  addContender(group, "to_chars shortest", [values, finish](benchmark::State &state) {
    char text[32];
    for (auto _ : state) {
      for (double x : values) {
        // to_chars writes no terminator and returns the end of the text. Handing that pointer to
        // DoNotOptimize lets the buffer escape, so ClobberMemory counts as a read of it and the
        // digits must really be written.
        benchmark::DoNotOptimize(std::to_chars(text, text + sizeof text, x).ptr);
        benchmark::ClobberMemory();
      }
    }
    finish(state);
  });
  addContender(group, "to_chars general 15", [values, finish](benchmark::State &state) {
    char text[32];
    for (auto _ : state) {
      for (double x : values) {
        benchmark::DoNotOptimize(
            std::to_chars(text, text + sizeof text, x, std::chars_format::general, 15).ptr);
        benchmark::ClobberMemory();
      }
    }
    finish(state);
  });
  // Asks for at most half of snprintf's time: medians of 400 us against 200 us give 2.00 and just
  // meet it.
  setGoal(group, "snprintf %.15g", 2.0);
}

} // namespace

void registerFormatReal() {
  addGroup("formatReal frequencies", frequencies(BatchSize));
  addGroup("formatReal wide range", wideRange(BatchSize));
}

} // namespace bench
