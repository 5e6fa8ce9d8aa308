// parseReals on numeric texts against strtod, std::from_chars and, where its
// header is installed, fast_float. parseReals converts a numeric text into a
// number in place, so every iteration reads a fresh copy of each text; the
// peers copy their text into a buffer of their own as well, and the cost of
// the copies alone is measured beside them.
#include "dvl/core/blob.h"
#include "ratio_report.h"
#include "sample_data.h"
#include "suites.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

#if __has_include(<fast_float/fast_float.h>)
#include <fast_float/fast_float.h>
#define DVL_BENCH_HAVE_FAST_FLOAT 1
#endif

namespace bench {
namespace {

constexpr size_t BatchSize = 4096;

dvl::Blob textBlob(const std::string &s) {
  dvl::Blob b;
  b.setText(s.data(), static_cast<uint32_t>(s.size()));
  return b;
}

template <typename Parse> auto peerOnEach(std::vector<std::string> texts, Parse parse) {
  return [texts, parse](benchmark::State &state) {
    char buffer[64];
    for (auto _ : state) {
      for (const std::string &t : texts) {
        std::memcpy(buffer, t.data(), t.size());
        buffer[t.size()] = '\0';
        benchmark::DoNotOptimize(parse(buffer, buffer + t.size()));
      }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * texts.size()));
  };
}

// One number per text: the texts of a frequency list's fields.
void addSingleNumbers(const std::string &group, const std::vector<double> &values) {
  const std::vector<std::string> texts = textsOf(values);
  std::vector<dvl::Blob> blobs;
  for (const std::string &t : texts)
    blobs.push_back(textBlob(t));

  addContender(group, Library, [blobs](benchmark::State &state) {
    dvl::Blob copy, out;
    for (auto _ : state) {
      for (const dvl::Blob &b : blobs) {
        copy.assign(b);
        copy.parseReals(out);
        benchmark::DoNotOptimize(out.realAt(0));
      }
    }
    if (copy.tag != dvl::Real)
      state.SkipWithError("the text did not read as a number");
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * blobs.size()));
  });
  addContender(group, "strtod", peerOnEach(texts, [](const char *first, const char *) {
                 return std::strtod(first, nullptr);
               }));
  addContender(group, "from_chars", peerOnEach(texts, [](const char *first, const char *last) {
                 double x = 0;
                 std::from_chars(first, last, x);
                 return x;
               }));
#ifdef DVL_BENCH_HAVE_FAST_FLOAT
  addContender(group, "fast_float", peerOnEach(texts, [](const char *first, const char *last) {
                 double x = 0;
                 fast_float::from_chars(first, last, x);
                 return x;
               }));
#endif
  setGoal(group, "strtod", 1.0);
}

// The copies alone, so that they can be taken out of the figures above.
void addCopyCost(const std::string &group, const std::vector<double> &values) {
  const std::vector<std::string> texts = textsOf(values);
  std::vector<dvl::Blob> blobs;
  for (const std::string &t : texts)
    blobs.push_back(textBlob(t));
  addContender(group, Library, [blobs](benchmark::State &state) {
    dvl::Blob copy;
    for (auto _ : state) {
      for (const dvl::Blob &b : blobs) {
        copy.assign(b);
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
      }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * blobs.size()));
  });
  addContender(group, "memcpy", peerOnEach(texts, [](const char *first, const char *) {
                 benchmark::ClobberMemory();
                 return first[0];
               }));
}

// A list of numbers in one text, separated by commas: what toText makes of a
// list of reals. The peers read it number by number up to each comma.
void addList(const std::string &group, const std::vector<double> &values) {
  const std::string text = joinedWithCommas(textsOf(values));
  const dvl::Blob blob = textBlob(text);
  const size_t count = values.size();

  addContender(group, Library, [blob, count](benchmark::State &state) {
    dvl::Blob copy, out;
    for (auto _ : state) {
      copy.assign(blob);
      copy.parseReals(out);
      benchmark::DoNotOptimize(out.data());
    }
    if (out.realCount() != count || copy.tag != dvl::Real)
      state.SkipWithError("the list did not read as numbers");
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * count));
  });
  auto peer = [text, count](auto parseOne) {
    return [text, count, parseOne](benchmark::State &state) {
      std::string copy;
      std::vector<double> out;
      out.reserve(count);
      for (auto _ : state) {
        copy.assign(text);
        out.clear();
        const char *p = copy.c_str();
        const char *end = p + copy.size();
        while (p < end) {
          double x = 0;
          p = parseOne(p, end, x);
          out.push_back(x);
          ++p; // the comma
        }
        benchmark::DoNotOptimize(out.data());
      }
      if (out.size() != count)
        state.SkipWithError("the list did not read as numbers");
      state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * count));
    };
  };
  addContender(group, "strtod", peer([](const char *p, const char *, double &x) {
                 char *next = nullptr;
                 x = std::strtod(p, &next);
                 return static_cast<const char *>(next);
               }));
  addContender(group, "from_chars", peer([](const char *p, const char *end, double &x) {
                 return std::from_chars(p, end, x).ptr;
               }));
#ifdef DVL_BENCH_HAVE_FAST_FLOAT
  addContender(group, "fast_float", peer([](const char *p, const char *end, double &x) {
                 return fast_float::from_chars(p, end, x).ptr;
               }));
#endif
  setGoal(group, "strtod", 1.0);
}

} // namespace

void registerParseReals() {
  const std::vector<double> freq = frequencies(BatchSize);
  const std::vector<double> wide = wideRange(BatchSize);
  addSingleNumbers("parseReals frequencies", freq);
  addSingleNumbers("parseReals wide range", wide);
  addCopyCost("parseReals copying the texts", freq);
  addList("parseReals list of 4096", wide);
}

} // namespace bench
