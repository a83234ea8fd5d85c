#pragma once
// Saved progress in the browser. The game's data folder stays an ordinary folder of the
// page's in-memory file system, so the storage code and its guarantees are the desktop's;
// this mirror makes it durable by copying files into localStorage synchronously, inside the
// file system call that completes them:
//   - a rename into the folder (WriteFileAtomic's last step) stores the renamed bytes under
//     the target's key before the rename happens; if localStorage refuses (quota), the rename
//     fails with ENOSPC, so the writer reports the save as not written and the old record
//     stays, in memory and in storage alike;
//   - a file in the folder closed after writing (appended logs) is stored whole, unless it is
//     a writer's temporary file or bigger than kMaxMirroredBytes;
//   - an unlink or a rename away removes the key.
// localStorage writes are whole and synchronous, so a closed tab or a killed browser keeps
// either the old record or the new one. At start-up Restore writes every stored file back
// into the folder before anything reads it. Keys are kKeyPrefix + the file's path; values
// hold one character per byte (code 0-255).
#include <string>

namespace platform::web {

inline constexpr const char* kKeyPrefix = "curbside:";
inline constexpr int kMaxMirroredBytes = 256 * 1024;

// Makes `folder`, fills it from localStorage and starts mirroring it. Returns how many files
// were restored. In a page without localStorage (node) nothing is restored or mirrored.
int MirrorFolderToLocalStorage(const std::string& folder);

}  // namespace platform::web
