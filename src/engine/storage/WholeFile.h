#pragma once
// Whole-file read, and whole-file write that never leaves a half-written file under the
// target's name: the bytes go to a temporary file beside it, are flushed to the disk, and the
// temporary file is renamed over the target. A crash or failure at any point leaves either
// the old file or the new one.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/storage/StorageResult.h"

namespace engine {

// What a read takes unless its caller says otherwise: far above any file of ours, far below
// what would exhaust memory.
inline constexpr size_t kDefaultReadLimit = size_t{64} << 20;

// The bytes of a regular file of at most maxBytes. A missing file is StorageError::NotFound;
// a folder, device, pipe or socket is NotAFile (opened without blocking, so a pipe with no
// writer never hangs the caller); a bigger file is TooLarge, found without reading it all;
// anything else that stops the read (no permission, an I/O error) is Unreadable.
StorageResult<std::string> ReadWholeFile(const std::filesystem::path& file,
                                         size_t maxBytes = kDefaultReadLimit);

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

// Where WriteFileAtomic puts its bytes before the rename: a hidden file beside the target,
// named for this process and write (".name.<pid>.<n>.partial"), so two writers of one file
// never share, remove or publish each other's temporary file.
std::filesystem::path TempPathFor(const std::filesystem::path& file);

// Whether `name` is one of TempPathFor's names for the file named `target` (any process).
bool IsTempNameFor(std::string_view name, std::string_view target);

// Removes the temporary files a crashed writer of `file` left beside it: those of processes
// that no longer run. A live writer's are kept. Returns how many went.
int RemoveStaleTempFiles(const std::filesystem::path& file);

}  // namespace engine
