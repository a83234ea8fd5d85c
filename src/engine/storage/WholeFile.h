#pragma once
// Whole-file read, and whole-file write that never leaves a half-written file under the
// target's name: the bytes go to a temporary file beside it, are flushed to the disk, and the
// temporary file is renamed over the target. A crash or failure at any point leaves either
// the old file or the new one.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/storage/StorageResult.h"

namespace engine {

// The bytes of a file. A missing file is StorageError::NotFound; anything else that stops the
// read (a folder, no permission, an I/O error) is StorageError::Unreadable.
StorageResult<std::string> ReadWholeFile(const std::filesystem::path& file);

// The steps of an atomic write, in order.
enum class WriteStep { CreateTemp, WriteBytes, SyncFile, CloseFile, Rename, SyncFolder };

// Called before each step; returning an errno value makes that step fail with it, as if the
// system had. Lets tests break a write at any point for real.
using WriteFaultHook = std::function<int(WriteStep step)>;

// Replaces the file's contents with `bytes` atomically (see the top of this file). On failure
// the old file is intact, the temporary file is gone, and the message names the file and the
// reason. A folder sync that fails after the rename is logged, not failed: the new file is in
// place by then and cannot be taken back.
StorageStatus WriteFileAtomic(const std::filesystem::path& file, std::string_view bytes,
                              const WriteFaultHook& fault = {});

// Where WriteFileAtomic puts its bytes before the rename: a hidden file beside the target.
std::filesystem::path TempPathFor(const std::filesystem::path& file);

}  // namespace engine
