// findNext and findNextNoCase on a 16 MB text against std::string_view::find,
// memmem and std::boyer_moore_horspool_searcher. Each iteration finds every
// occurrence of the pattern from the start of the text to its end, so a
// contender scans the whole text and stops at each planted occurrence.
#include "dvl/core/value.h"
#include "ratio_report.h"
#include "sample_data.h"
#include "suites.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <string_view>
#include <strings.h>

namespace bench {
namespace {

constexpr size_t TextSize = 16u << 20;
constexpr size_t Copies = 16;

// The patterns: a short one whose first byte never occurs in the text, a
// short one made of common letters, and a long one that begins with a
// common word.
const std::string RareShort = "MHz";
const std::string CommonShort = "ear!";
const std::string Long = "search bank 7: 146.5200 to 147.0000 megahertz, step 5 kHz";

const std::string &sampleText() {
  static const std::string text = wordText(TextSize, {RareShort, CommonShort, Long}, Copies);
  return text;
}

std::string upper(std::string s) {
  for (char &c : s)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

bool sameNoCase(char a, char b) {
  return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

struct FoldedHash {
  size_t operator()(char c) const {
    return static_cast<size_t>(std::tolower(static_cast<unsigned char>(c)));
  }
};

void finish(benchmark::State &state, size_t found, size_t expected) {
  if (found != expected)
    state.SkipWithError("wrong number of occurrences");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TextSize));
}

// Counts the occurrences with the library: each search starts at the end of
// the previous match.
template <bool NoCase> auto libraryCount(const std::string &pattern) {
  return [pattern](benchmark::State &state) {
    const std::string &text = sampleText();
    dvl::Value v(text.data(), static_cast<uint32_t>(text.size()), dvl::Text);
    dvl::Value p(pattern.c_str());
    const int32_t length = v.length();
    size_t found = 0;
    for (auto _ : state) {
      found = 0;
      v.selBegin = v.selEnd = 0;
      for (;;) {
        if (NoCase)
          v.findNextNoCase(p);
        else
          v.findNext(p);
        if (v.selBegin >= length)
          break;
        ++found;
      }
    }
    finish(state, found, Copies);
  };
}

// Counts the occurrences with a peer: search(from) answers the position of
// the next occurrence at or after from, or npos.
template <typename MakeSearch> auto peerCount(const std::string &pattern, MakeSearch make) {
  return [pattern, make](benchmark::State &state) {
    const std::string_view text = sampleText();
    size_t found = 0;
    for (auto _ : state) {
      auto search = make(text, std::string_view(pattern));
      found = 0;
      for (size_t at = search(0); at != std::string_view::npos; at = search(at + pattern.size()))
        ++found;
    }
    finish(state, found, Copies);
  };
}

auto stringViewFind = [](std::string_view text, std::string_view pattern) {
  return [text, pattern](size_t from) { return text.find(pattern, from); };
};

auto memmemFind = [](std::string_view text, std::string_view pattern) {
  return [text, pattern](size_t from) -> size_t {
    const void *at = memmem(text.data() + from, text.size() - from, pattern.data(), pattern.size());
    return at == nullptr ? std::string_view::npos
                         : static_cast<size_t>(static_cast<const char *>(at) - text.data());
  };
};

auto horspoolFind = [](std::string_view text, std::string_view pattern) {
  std::boyer_moore_horspool_searcher searcher(pattern.begin(), pattern.end());
  return [text, searcher](size_t from) -> size_t {
    auto at = std::search(text.begin() + from, text.end(), searcher);
    return at == text.end() ? std::string_view::npos : static_cast<size_t>(at - text.begin());
  };
};

auto horspoolNoCaseFind = [](std::string_view text, std::string_view pattern) {
  std::boyer_moore_horspool_searcher<std::string_view::const_iterator, FoldedHash,
                                     bool (*)(char, char)>
      searcher(pattern.begin(), pattern.end(), FoldedHash(), sameNoCase);
  return [text, searcher](size_t from) -> size_t {
    auto at = std::search(text.begin() + from, text.end(), searcher);
    return at == text.end() ? std::string_view::npos : static_cast<size_t>(at - text.begin());
  };
};

auto searchNoCaseFind = [](std::string_view text, std::string_view pattern) {
  return [text, pattern](size_t from) -> size_t {
    auto at =
        std::search(text.begin() + from, text.end(), pattern.begin(), pattern.end(), sameNoCase);
    return at == text.end() ? std::string_view::npos : static_cast<size_t>(at - text.begin());
  };
};

// strcasestr needs a terminated text; the sample text is a std::string.
auto strcasestrFind = [](std::string_view text, std::string_view pattern) {
  return [text, p = std::string(pattern)](size_t from) -> size_t {
    const char *at = strcasestr(text.data() + from, p.c_str());
    return at == nullptr ? std::string_view::npos : static_cast<size_t>(at - text.data());
  };
};

void addExact(const std::string &group, const std::string &pattern) {
  addContender(group, Library, libraryCount<false>(pattern));
  addContender(group, "string_view::find", peerCount(pattern, stringViewFind));
  addContender(group, "memmem", peerCount(pattern, memmemFind));
  addContender(group, "boyer_moore_horspool_searcher", peerCount(pattern, horspoolFind));
  setGoal(group, "string_view::find", 1.0);
}

// The text holds the pattern in its original case; the search is given it
// in upper case.
void addNoCase(const std::string &group, const std::string &pattern) {
  const std::string shouted = upper(pattern);
  addContender(group, Library, libraryCount<true>(shouted));
  addContender(group, "string_view::find (exact case)", peerCount(pattern, stringViewFind));
  addContender(group, "strcasestr", peerCount(shouted, strcasestrFind));
  addContender(group, "horspool searcher, folding", peerCount(shouted, horspoolNoCaseFind));
  addContender(group, "std::search, folding", peerCount(shouted, searchNoCaseFind));
  setGoal(group, "string_view::find (exact case)", 1.0);
}

} // namespace

void registerFindNext() {
  addExact("findNext 3 bytes, rare first byte", RareShort);
  addExact("findNext 4 bytes, common letters", CommonShort);
  addExact("findNext 57 bytes", Long);
  addNoCase("findNextNoCase 3 bytes", RareShort);
  addNoCase("findNextNoCase 57 bytes", Long);
}

} // namespace bench
