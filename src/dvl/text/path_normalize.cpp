// The canonical absolute form of a file path: '/' as the separator, a drive
// or network root, no '.' or empty segments, every '..' resolved, no '/'
// after the last segment. A file stream keeps its file under this name, so
// the list file the loader opens is always known by its absolute path.
#include "dvl/core/value.h"
#include "dvl/text/working_text.h"

#include <algorithm>
#include <string>

namespace dvl {
namespace {

constexpr size_t none = std::string::npos;

bool isAsciiLetter(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool startsWithDrive(const std::string &w) {
  return w.size() >= 2 && isAsciiLetter(static_cast<unsigned char>(w[0])) && w[1] == ':';
}

bool startsWithTwoSlashes(const std::string &w) {
  return w.size() >= 2 && w[0] == '/' && w[1] == '/';
}

// In '//server/share/rest', the position of the '/' after the share name;
// none when the path ends before it.
size_t slashAfterShare(const std::string &w) {
  size_t afterServer = w.find('/', 2);
  return afterServer == none ? none : w.find('/', afterServer + 1);
}

std::string directoryText(Value dir) {
  return detail::textOf(dir);
}

void ensureSlash(std::string &dir) {
  if (dir.empty() || (dir.back() != '/' && dir.back() != '\\'))
    dir.push_back('/');
}

void makeAbsolute(std::string &w) {
  if (startsWithTwoSlashes(w))
    return; // a network path names its own root
  if (!w.empty() && w[0] == '/') {
    // Rooted without a drive: the root of the current directory.
    std::string d = directoryText(currentDirectory());
    if (startsWithTwoSlashes(d))
      w.insert(0, d, 0, std::min(slashAfterShare(d), d.size()));
    else if (startsWithDrive(d))
      w.insert(0, d, 0, 2);
    return;
  }
  if (startsWithDrive(w)) {
    if (w.size() > 2 && w[2] == '/')
      return;
    char letter[2] = {static_cast<char>(w[0] & ~0x20), 0}; // upper case
    Value drive(letter);
    std::string d = directoryText(driveDirectory(drive));
    ensureSlash(d);
    w.replace(0, 2, d);
    return;
  }
  std::string d = directoryText(currentDirectory());
  ensureSlash(d);
  w.insert(0, d);
}

// The length of the root at the start of an absolute path: '//server/share/',
// '/', or 'C:/'.
size_t rootLength(const std::string &w) {
  if (startsWithTwoSlashes(w)) {
    size_t slash = slashAfterShare(w);
    return slash == none ? w.size() : slash + 1;
  }
  if (!w.empty() && w[0] == '/')
    return 1;
  if (startsWithDrive(w))
    return std::min<size_t>(3, w.size());
  return 0;
}

// Drops '.' and empty segments; a '..' takes the segment before it along
// (a '..' with nothing before it is simply dropped).
std::string resolveSegments(const std::string &path) {
  std::string out;
  out.reserve(path.size());
  size_t at = 0;
  while (at < path.size()) {
    size_t slash = path.find('/', at);
    size_t end = slash == none ? path.size() : slash + 1;
    std::string segment = path.substr(at, end - at);
    at = end;
    if (segment == "/" || segment == "./" || segment == ".")
      continue;
    if (segment == "../" || segment == "..") {
      // Every kept segment but the last ends in '/': cut back to the '/'
      // before the last one.
      if (!out.empty()) {
        size_t previous = out.size() >= 2 ? out.rfind('/', out.size() - 2) : none;
        out.resize(previous == none ? 0 : previous + 1);
      }
      continue;
    }
    out += segment;
  }
  if (!out.empty() && out.back() == '/')
    out.pop_back();
  return out;
}

} // namespace

void Value::normalizePath() {
  detail::withMemoryError([&] {
    std::string w = detail::selectedText(*this);
    std::replace(w.begin(), w.end(), '\\', '/');
    makeAbsolute(w);
    size_t root = rootLength(w);
    std::string result = w.substr(0, root) + resolveSegments(w.substr(root));
    detail::checkTextSize(result.size());
    detail::writeBack(*this, result);
  });
  changed();
}

} // namespace dvl
