#pragma once
// A value from a storage call, or the failure that stopped it.
#include <string>
#include <utility>

#include "engine/storage/StorageStatus.h"

namespace engine {

template <class T>
class [[nodiscard]] StorageResult {
 public:
  StorageResult(T value) : value(std::move(value)) {}  // NOLINT(google-explicit-constructor)
  // A failed status; passing a successful one gives a default value.
  StorageResult(StorageStatus failure)  // NOLINT(google-explicit-constructor)
      : status(std::move(failure)) {}

  bool Ok() const { return status.Ok(); }
  explicit operator bool() const { return Ok(); }
  // The value; a default-constructed one after a failure, so reading it is always safe.
  const T& Value() const& { return value; }
  T& Value() & { return value; }
  T&& Value() && { return std::move(value); }

  const StorageStatus& Status() const { return status; }
  StorageError Error() const { return status.Error(); }
  const std::string& Message() const { return status.Message(); }

 private:
  T value{};
  StorageStatus status;
};

}  // namespace engine
