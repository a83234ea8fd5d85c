#pragma once
// The outcome of a storage call: success, or what went wrong in words fit for the log. Storage
// calls report and do not log; the caller knows whether a missing file is news or routine.
#include <string>
#include <utility>

namespace engine {

enum class StorageError {
  None,
  NotFound,      // the file does not exist
  Unreadable,    // it exists but could not be read (maybe only for now)
  NotAFile,      // it is a folder, a device, a pipe: nothing a whole-file read can take
  TooLarge,      // it is bigger than the caller allows
  WriteFailed,   // a write did not complete; the old file is untouched
  NotAFolder,    // something that is not a folder sits where a folder should be
  CannotCreate,  // a folder could not be created
  NoFolder,      // no data folder could be chosen from the environment
  BadJson,       // the text is not valid JSON
  BadArgument,   // the caller passed something unusable
};

class [[nodiscard]] StorageStatus {
 public:
  StorageStatus() = default;
  static StorageStatus Failure(StorageError error, std::string message) {
    StorageStatus status;
    status.error = error;
    status.message = std::move(message);
    return status;
  }

  bool Ok() const { return error == StorageError::None; }
  explicit operator bool() const { return Ok(); }
  StorageError Error() const { return error; }
  // Names the file or folder and the reason; empty on success.
  const std::string& Message() const { return message; }

 private:
  StorageError error = StorageError::None;
  std::string message;
};

}  // namespace engine
