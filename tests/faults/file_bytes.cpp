/*
 * Reads and writes whole files in binary mode, so the bytes pass through unchanged.
 */
#include "file_bytes.h"

#include <cstdio>
#include <sys/stat.h>

// A file that cannot be opened gives the same empty string as an empty file.
std::string readFileBytes(const std::string &path) {
  std::string bytes;
  std::FILE *file = std::fopen(path.c_str(), "rb");
  if (file == nullptr)
    return bytes;
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
    bytes.append(buffer, n);
  std::fclose(file);
  return bytes;
}

bool writeFileBytes(const std::string &path, const std::string &bytes) {
  std::FILE *file = std::fopen(path.c_str(), "wb");
  if (file == nullptr)
    return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // fclose stands first so that it runs even after a short write; it also reports errors in
  // flushing buffered bytes.
  return std::fclose(file) == 0 && ok;
}

bool fileExists(const std::string &path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}
