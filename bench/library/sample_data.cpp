/*
 * Makes the input of the benchmarks: numbers, shuffled keys, positions, number texts and a long
 * text with planted patterns. The random makers all draw from one generator with a fixed seed, so
 * a build that calls them in the same order gets the same data again. Adding, dropping or
 * reordering a call changes what the later calls return.
 */
#include "sample_data.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace bench {
namespace {

std::mt19937_64 &generator() {
  static std::mt19937_64 g(20240611);
  return g;
}

} // namespace

std::vector<double> frequencies(size_t n) {
  std::uniform_int_distribution<long> channel(0, 100000);
  std::bernoulli_distribution fiveKilohertz(0.5);
  std::vector<double> out;
  out.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    // In units of 0.5 kHz from 25 MHz: a 5 kHz step is 10 units, 12.5 kHz 25.
    long units = 50000 + channel(generator()) * (fiveKilohertz(generator()) ? 10 : 25);
    // Channel 3 with the 12.5 kHz step is 50075 units, or 25.0375. Results lie between 25 and 1275
    // and have at most four decimals.
    out.push_back(static_cast<double>(units) / 2000.0);
  }
  return out;
}

std::vector<double> wideRange(size_t n) {
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  std::uniform_int_distribution<int> exponent(-30, 30);
  std::bernoulli_distribution negative(0.25);
  std::vector<double> out;
  out.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    double x = mantissa(generator()) * std::pow(10.0, exponent(generator()));
    out.push_back(negative(generator()) ? -x : x);
  }
  return out;
}

// Holds each whole number from 0 to n - 1 once, so a container filled from it ends up with exactly
// n keys. A second call continues the generator and gives another order.
std::vector<double> shuffledKeys(size_t n) {
  std::vector<double> keys(n);
  for (size_t i = 0; i < n; ++i)
    keys[i] = static_cast<double>(i);
  std::shuffle(keys.begin(), keys.end(), generator());
  return keys;
}

std::vector<int> randomPositions(size_t n, int count) {
  // Both bounds are inclusive, hence count - 1; count must be at least 1. Positions may repeat.
  std::uniform_int_distribution<int> position(0, count - 1);
  std::vector<int> out(n);
  for (int &p : out)
    p = position(generator());
  return out;
}

std::vector<std::string> textsOf(const std::vector<double> &values) {
  std::vector<std::string> out;
  out.reserve(values.size());
  for (double x : values) {
    char text[40];
    // Takes the first precision whose text reads back as the same double: 0.1 stops at 15 digits,
    // while 0.1 + 0.2 needs 17 and becomes 0.30000000000000004. For finite values 17 digits are
    // enough.
    for (int precision = 15; precision <= 17; ++precision) {
      std::snprintf(text, sizeof text, "%.*g", precision, x);
      if (std::strtod(text, nullptr) == x)
        break;
    }
    out.emplace_back(text);
  }
  return out;
}

std::string joinedWithCommas(const std::vector<std::string> &texts) {
  std::string out;
  for (const std::string &t : texts) {
    if (!out.empty())
      out += ',';
    out += t;
  }
  return out;
}

std::string wordText(size_t bytes, const std::vector<std::string> &patterns, size_t copies) {
  static const char *const words[] = {
      "channel",  "search",   "bank", "scanner",  "frequency", "list",    "step",    "delay",
      "the",      "and",      "of",   "to",       "a",         "in",      "is",      "for",
      "with",     "radio",    "port", "serial",   "baud",      "load",    "begin",   "end",
      "police",   "fire",     "air",  "marine",   "weather",   "band",    "tower",   "ground",
      "repeater", "simplex",  "tone", "squelch",  "priority",  "lockout", "memory",  "bank",
      "aviation", "railroad", "news", "business", "amateur",   "public",  "service", "local",
  };
  constexpr size_t wordCount = sizeof words / sizeof words[0];
  std::uniform_int_distribution<size_t> pick(0, wordCount - 1);
  std::uniform_int_distribution<int> lineWords(6, 14);
  std::string text;
  // The loop can overshoot by one word and its separator, so the spare bytes avoid a reallocation
  // at the end.
  text.reserve(bytes + 64);
  int left = lineWords(generator());
  while (text.size() < bytes) {
    text += words[pick(generator())];
    if (--left == 0) {
      text += "\r\n";
      left = lineWords(generator());
    } else {
      text += ' ';
    }
  }
  // Cuts to the exact size, possibly inside a word, because callers compute their byte rate from
  // it.
  text.resize(bytes);
  size_t slots = patterns.size() * copies;
  for (size_t i = 0; i < slots; ++i) {
    const std::string &p = patterns[i % patterns.size()];
    // Spreads the copies evenly, taking the patterns in turn. Three patterns with 16 copies in
    // 16777216 bytes make 48 slots 342392 bytes apart, the last at 16434816. The spacing must
    // exceed the longest pattern, or copies would overwrite each other.
    size_t at = (i + 1) * (bytes / (slots + 1));
    // Overwrites as many bytes as it inserts, so the length of the text and the later slots stay
    // put.
    text.replace(at, p.size(), p);
  }
  return text;
}

} // namespace bench
