// A fresh directory for one test's list files, removed with everything in it
// when the test ends.
#ifndef SCANFILL_TESTS_E2E_LIST_DIRECTORY_H
#define SCANFILL_TESTS_E2E_LIST_DIRECTORY_H

#include <string>

class ListDirectory {
public:
  ListDirectory();
  ~ListDirectory();
  ListDirectory(const ListDirectory &) = delete;
  ListDirectory &operator=(const ListDirectory &) = delete;

  // The directory's absolute path with every symbolic link resolved, as
  // the program's current directory reports it; empty if it could not be
  // made.
  const std::string &path() const { return path_; }

  // Writes a file of exactly these bytes and returns its full path.
  std::string write(const std::string &name, const std::string &bytes);

private:
  std::string path_;
};

#endif
