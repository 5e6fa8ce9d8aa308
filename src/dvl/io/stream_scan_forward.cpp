// Forward character searches on a stream: from the forward origin the
// pieces are loaded one after the other, each replacing the buffer, and the
// first byte that decides ends the scan.
#include "dvl/io/stream_char_scan.h"

namespace dvl {
namespace {

using charscan::Search;

struct Forward {
  static int32_t origin(Stream &s, int32_t total) { return selection::forwardOrigin(s, total); }
  static int32_t none(int32_t total) noexcept { return total; }
  // The first index at or after from whose byte satisfies stop, else total.
  template <class Stop>
  static int32_t find(Stream &s, int32_t from, int32_t total, const Stop &stop) {
    if (from >= total)
      return total;
    detail::ForwardCursor cursor(s, from);
    do {
      const unsigned char *p = cursor.piece();
      int32_t n = cursor.available();
      for (int32_t k = 0; k < n; ++k)
        if (stop(p[k]))
          return cursor.offset() + k;
      cursor.skip(n);
    } while (cursor.advance());
    return total;
  }
};

} // namespace

void Stream::selectNextMatch(Predicate p) {
  detail::searchPredicate<Forward>(*this, Search::NextMatch, p);
}
void Stream::selectNextMatch(Blob &set) {
  detail::searchSet<Forward>(*this, Search::NextMatch, set);
}
void Stream::extendEndWhile(Predicate p) {
  detail::searchPredicate<Forward>(*this, Search::EndWhile, p);
}
void Stream::extendEndWhile(Blob &set) {
  detail::searchSet<Forward>(*this, Search::EndWhile, set);
}
void Stream::extendEndUntil(Predicate p) {
  detail::searchPredicate<Forward>(*this, Search::EndUntil, p);
}
void Stream::extendEndUntil(Blob &set) {
  detail::searchSet<Forward>(*this, Search::EndUntil, set);
}
void Stream::extendEndThrough(Predicate p) {
  detail::searchPredicate<Forward>(*this, Search::EndThrough, p);
}
void Stream::extendEndThrough(Blob &set) {
  detail::searchSet<Forward>(*this, Search::EndThrough, set);
}

} // namespace dvl
