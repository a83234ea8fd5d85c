#pragma once
// JSON over nlohmann::ordered_json, which keeps keys in insertion order so files are written
// in the order their records declare. No exception leaves these functions.
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/storage/StorageResult.h"

namespace engine {

// How deep arrays and objects may nest in parsed text. Ours nest a handful of levels; the limit
// keeps every later walk of a value (copy, dump, compare) far from the stack's end.
inline constexpr int kMaxJsonDepth = 128;

// Parses text. A failure is StorageError::BadJson with a message naming `source` (usually the
// file), the line, column and byte where parsing stopped, and what was wrong there; text nested
// deeper than kMaxJsonDepth fails there, before anything is built.
StorageResult<nlohmann::ordered_json> ParseJson(std::string_view text, std::string_view source);

// A value for an error line, at most about maxChars long whatever the value's size: long
// strings, arrays and objects are cut with "...".
std::string JsonExcerpt(const nlohmann::ordered_json& value, size_t maxChars = 60);

// The compact form: no spaces or line breaks, keys in insertion order, UTF-8 as is (not
// \u-escaped), no trailing newline. Invalid UTF-8 in a string becomes U+FFFD rather than fail.
std::string DumpJsonCompact(const nlohmann::ordered_json& value);

// Reads and parses a whole file; a missing file stays StorageError::NotFound.
StorageResult<nlohmann::ordered_json> ReadJsonFile(const std::filesystem::path& file);

// Writes the compact form atomically.
StorageStatus WriteJsonFile(const std::filesystem::path& file, const nlohmann::ordered_json& value);

// Appends the compact form as one line of a JSON-lines file, bounded as AppendLine says.
StorageStatus AppendJsonLine(const std::filesystem::path& file, const nlohmann::ordered_json& value,
                             size_t maxBytes = 0);

}  // namespace engine
