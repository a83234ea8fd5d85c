#pragma once
// One owner per data folder: an advisory lock on a file in the folder, held as long as the
// FolderLock lives. A second game on the same folder (another process, or another lock in this
// one) is told so instead of overwriting the first one's saves. The lock goes with the process,
// so a crash never leaves the folder locked.
#include <filesystem>
#include <string>

#include "engine/storage/StorageStatus.h"

namespace engine {

class FolderLock {
 public:
  static constexpr const char* kFileName = ".lock";

  FolderLock() = default;
  ~FolderLock();
  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Takes the folder's lock without waiting. Held by somebody else: StorageError::WriteFailed
  // with a line that says so; the folder must exist.
  StorageStatus Acquire(const std::filesystem::path& folder);
  bool Held() const { return fd >= 0; }
  void Release();

 private:
  int fd = -1;
};

}  // namespace engine
