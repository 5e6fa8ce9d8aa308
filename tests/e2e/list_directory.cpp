/*
 * Makes a uniquely named directory under TMPDIR, or /tmp when that is unset or empty, and deletes
 * it on destruction; path_ stays empty if creation fails, and the destructor then removes nothing.
 */
#include "list_directory.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

ListDirectory::ListDirectory() {
  const char *base = std::getenv("TMPDIR");
  std::string pattern =
      std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/scanfill-e2e-XXXXXX";
  if (mkdtemp(&pattern[0]) == nullptr)
    return;
  char resolved[PATH_MAX];
  path_ = realpath(pattern.c_str(), resolved) != nullptr ? resolved : pattern;
}

ListDirectory::~ListDirectory() {
  // Everything in it goes, also what a test made there without write().
  if (!path_.empty()) {
    // With an error code, remove_all reports a failure instead of throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
}

std::string ListDirectory::write(const std::string &name, const std::string &bytes) {
  std::string full = path_ + "/" + name;
  if (FILE *file = std::fopen(full.c_str(), "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }
  return full;
}
