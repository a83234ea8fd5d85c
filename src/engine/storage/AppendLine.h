#pragma once
// Appends one line to a log file, such as a JSON-lines event log.
#include <filesystem>
#include <string_view>

#include "engine/storage/StorageStatus.h"

namespace engine {

// Adds `line` and a newline at the end of the file, creating the file if it is missing. A
// line holding a line break is refused, since it would read back as two. The line goes out in
// one write but is not synced: event logs trade durability for cost.
StorageStatus AppendLine(const std::filesystem::path& file, std::string_view line);

}  // namespace engine
