// Creating the directories on the way to a file, so that writing to a new
// file in a missing directory can create it.
#include "dvl/io/stream.h"
#include "dvl/io/stream_file.h"

#include <cerrno>
#include <string>

namespace dvl {
namespace {

bool isSeparator(char c) {
  return c == '/' || c == '\\';
}

// The position just past the separator that ends the component starting at
// from; the path's size when no separator follows.
size_t pastComponent(const std::string &p, size_t from) {
  while (from < p.size() && !isSeparator(p[from]))
    ++from;
  return from < p.size() ? from + 1 : p.size();
}

// Where the directories to create begin: past the root that exists anyway.
size_t firstCreated(const std::string &p) {
  if (p.size() >= 2 && isSeparator(p[0]) && isSeparator(p[1])) {
    // A network path: the server, then the share.
    size_t afterServer = pastComponent(p, 2);
    return pastComponent(p, afterServer);
  }
  if (!p.empty() && isSeparator(p[0]))
    return 1; // the root
  size_t past = pastComponent(p, 0);
  size_t length = past - (past > 0 && isSeparator(p[past - 1]) ? 1 : 0);
  if (length == 2 && p[1] == ':')
    return past; // a drive, such as C:
  return 0;      // a relative path: its first directory is created too
}

} // namespace

bool makeDirectories(Blob &path) {
  int32_t n = path.length();
  std::string p(reinterpret_cast<const char *>(path.data()), size_t(n > 0 ? n : 0));
  for (size_t at = firstCreated(p); at < p.size(); ++at) {
    if (!isSeparator(p[at]) || at == 0 || isSeparator(p[at - 1]))
      continue;
    if (detail::makeDirectory(p.substr(0, at)) != 0 && errno != EEXIST)
      return false;
  }
  return true;
}

} // namespace dvl
