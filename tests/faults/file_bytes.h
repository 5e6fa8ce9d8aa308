// Whole-file reads and writes for the fault tests, done with the plain C
// runtime rather than through the stream under test.
#ifndef SCANFILL_TESTS_FAULTS_FILE_BYTES_H
#define SCANFILL_TESTS_FAULTS_FILE_BYTES_H

#include <string>

// The file's bytes; empty when it cannot be read.
std::string readFileBytes(const std::string &path);
// Writes exactly these bytes; false if that failed.
bool writeFileBytes(const std::string &path, const std::string &bytes);
bool fileExists(const std::string &path);

#endif
