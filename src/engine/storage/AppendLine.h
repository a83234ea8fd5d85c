#pragma once
// Appends one line to a log file, such as a JSON-lines event log.
#include <cstddef>
#include <filesystem>
#include <string_view>

#include "engine/storage/StorageStatus.h"

namespace engine {

// Adds `line` and a newline at the end of the file, creating the file if it is missing. A
// line holding a line break is refused, since it would read back as two. The line goes out in
// one write but is not synced: event logs trade durability for cost.
//
// With maxBytes above 0 the file stays bounded: a line that would take it past maxBytes first
// moves the file to "<name>.1" (replacing the older one there), so at most two files of about
// maxBytes each are kept and the newest lines are always in the file itself.
StorageStatus AppendLine(const std::filesystem::path& file, std::string_view line,
                         size_t maxBytes = 0);

}  // namespace engine
