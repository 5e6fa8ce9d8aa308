// The file services a stream needs from the platform, each reporting failure
// through errno as the C runtime does: open by name, temporary files, 64-bit
// seeking, flushing to the disk, the access test, making a directory, and
// replacing one file by another in one step.
#ifndef DVL_IO_STREAM_FILE_H
#define DVL_IO_STREAM_FILE_H

#include <cstdint>
#include <cstdio>
#include <string>

namespace dvl::detail {

using FileOffset = int64_t;

// fopen; a name with a zero byte in it names no file (EINVAL), instead of
// being cut short at that byte.
std::FILE *openFile(const std::string &path, const char *mode);
// A new temporary file, open for update in binary mode, deleted when closed.
std::FILE *openTemporaryFile();
bool seekFile(std::FILE *f, FileOffset position);
// Seeks to the end and tells the position there.
bool seekFileEnd(std::FILE *f, FileOffset *end);
// Flushes the C runtime's buffer and then the system's, so that the bytes
// are on the disk.
bool syncFile(std::FILE *f);
// Puts the file from in the place of the file to in one step: the name to
// names either the old or the new file at every moment, never none.
bool replaceFile(const std::string &from, const std::string &to);
// The access test: mode 4 reading, 6 reading and writing. 0 or -1 (errno).
int accessFile(const std::string &path, int mode);
// Creates one directory; -1 with errno (EEXIST when it is already there).
int makeDirectory(const std::string &path);
int removeFile(const std::string &path);

} // namespace dvl::detail

#endif
