/*
 * Appends one line through POSIX file calls, first moving aside a file that would grow past its
 * limit. The arguments are checked before anything is opened; then come the size check, the move
 * and reopen if needed, the write and the close. System errors come back as a StorageStatus
 * holding the system's message.
 */
#include "engine/storage/AppendLine.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/storage/QuotedPath.h"

namespace engine {

namespace {

int OpenForAppend(const std::filesystem::path& file) {
  int fd = -1;
  do {
    // O_APPEND makes each write land at the current end of the file, even if another writer has
    // added to it since the open.
    fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

}  // namespace

StorageStatus AppendLine(const std::filesystem::path& file, std::string_view line,
                         size_t maxBytes) {
  const std::string name = QuotedPath(file);
  if (file.empty() || !file.has_filename()) {
    return StorageStatus::Failure(StorageError::BadArgument,
                                  "append: " + name + " does not name a file");
  }
  if (line.find_first_of("\r\n") != std::string_view::npos) {
    return StorageStatus::Failure(StorageError::BadArgument,
                                  "append to " + name + ": the line holds a line break");
  }
  int fd = OpenForAppend(file);
  struct stat info {};
  // The 1 counts the newline. With maxBytes 100 and a file of 90 bytes, a 9-byte line makes 100
  // and stays, while a 10-byte line makes 101 and moves the file. An empty file is not moved, so a
  // line longer than maxBytes is still written. If fstat fails, the line is appended without the
  // limit.
  if (fd >= 0 && maxBytes > 0 && ::fstat(fd, &info) == 0 && info.st_size > 0 &&
      static_cast<uintmax_t>(info.st_size) + line.size() + 1 > maxBytes) {
    ::close(fd);
    std::filesystem::path older = file;
    older += ".1";
    if (std::rename(file.c_str(), older.c_str()) != 0) {
      // Copied at once, since building the message may change errno.
      const int error = errno;
      return StorageStatus::Failure(StorageError::WriteFailed,
                                    "could not move " + name + " aside to keep it bounded: " +
                                        std::generic_category().message(error));
    }
    fd = OpenForAppend(file);
  }
  if (fd < 0) {
    const int error = errno;
    return StorageStatus::Failure(
        StorageError::WriteFailed,
        "could not open " + name + " to append: " + std::generic_category().message(error));
  }
  std::string text(line);
  text += '\n';
  std::string_view rest = text;
  int error = 0;
  while (!rest.empty()) {
    const ssize_t written = ::write(fd, rest.data(), rest.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      error = errno;
      break;
    }
    // A write may take only part of the text; the loop goes on with what is left.
    rest.remove_prefix(static_cast<size_t>(written));
  }
  // Closing can report a write error that came late; an earlier error is kept over it.
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    return StorageStatus::Failure(
        StorageError::WriteFailed,
        "could not append to " + name + ": " + std::generic_category().message(error));
  }
  return {};
}

}  // namespace engine
