/*
 * Holds an exclusive flock on a file inside a folder, with the open descriptor standing for the
 * lock and -1 for none. Acquire stores the descriptor only once the lock is taken, a move hands it
 * over, and Release, which the destructor also runs, closes it.
 */
#include "engine/storage/FolderLock.h"

#include <cerrno>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "engine/storage/QuotedPath.h"

namespace engine {

FolderLock::~FolderLock() { Release(); }

// The source is left at -1, so its destructor does not close the descriptor now owned here.
FolderLock::FolderLock(FolderLock&& other) noexcept : fd(std::exchange(other.fd, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  // Without this test a self-move would drop the lock it should keep.
  if (this != &other) {
    Release();
    fd = std::exchange(other.fd, -1);
  }
  return *this;
}

StorageStatus FolderLock::Acquire(const std::filesystem::path& folder) {
  // Lets go of an earlier lock first: taking the same folder again would be refused by this
  // object's own open file. After a failed Acquire nothing is held.
  Release();
  const std::filesystem::path file = folder / kFileName;
  int opened = -1;
  do {
    // O_NOFOLLOW refuses a symlink in place of the lock file. O_CLOEXEC keeps a program started by
    // exec from inheriting the descriptor, and the lock with it.
    opened = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  } while (opened < 0 && errno == EINTR);
  if (opened < 0) {
    const int error = errno;
    return StorageStatus::Failure(StorageError::WriteFailed,
                                  "could not open " + QuotedPath(file) + " to lock the folder: " +
                                      std::generic_category().message(error));
  }
  // flock locks belong to the open file: a second open, in this process too, is refused.
  int result = -1;
  do {
    result = ::flock(opened, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    // Copied before close, which may overwrite errno.
    const int error = errno;
    ::close(opened);
    if (error == EWOULDBLOCK) {
      return StorageStatus::Failure(StorageError::WriteFailed,
                                    "another game is already using " + QuotedPath(folder));
    }
    return StorageStatus::Failure(StorageError::WriteFailed,
                                  "could not lock " + QuotedPath(file) + ": " +
                                      std::generic_category().message(error));
  }
  fd = opened;
  return {};
}

void FolderLock::Release() {
  if (fd < 0) return;
  ::close(fd);  // closing drops the lock
  fd = -1;
}

}  // namespace engine
