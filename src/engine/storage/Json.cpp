#include "engine/storage/Json.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "engine/storage/AppendLine.h"
#include "engine/storage/WholeFile.h"

namespace engine {
namespace {

// nlohmann's messages start with its own id and position; keep only what went wrong.
std::string WhatWentWrong(const char* what) {
  std::string text(what);
  const size_t column = text.find("column ");
  const size_t colon = text.find(": ", column == std::string::npos ? 0 : column);
  return colon == std::string::npos ? text : text.substr(colon + 2);
}

// 1-based line and column of the byte at `offset`.
std::pair<size_t, size_t> LineAndColumn(std::string_view text, size_t offset) {
  offset = std::min(offset, text.size());
  size_t line = 1;
  size_t lineStart = 0;
  for (size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  return {line, offset - lineStart + 1};
}

}  // namespace

StorageResult<nlohmann::ordered_json> ParseJson(std::string_view text, std::string_view source) {
  try {
    return nlohmann::ordered_json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::parse_error& error) {
    // `byte` counts the characters read, the bad one included.
    const size_t offset = error.byte > 0 ? error.byte - 1 : 0;
    const auto [line, column] = LineAndColumn(text, offset);
    return StorageStatus::Failure(StorageError::BadJson,
                                  "bad JSON in \"" + std::string(source) + "\" at line " +
                                      std::to_string(line) + ", column " + std::to_string(column) +
                                      " (byte offset " + std::to_string(offset) +
                                      "): " + WhatWentWrong(error.what()));
  } catch (const std::exception& error) {
    return StorageStatus::Failure(StorageError::BadJson,
                                  "bad JSON in \"" + std::string(source) + "\": " + error.what());
  }
}

std::string DumpJsonCompact(const nlohmann::ordered_json& value) {
  return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

StorageResult<nlohmann::ordered_json> ReadJsonFile(const std::filesystem::path& file) {
  StorageResult<std::string> text = ReadWholeFile(file);
  if (!text) return text.Status();
  return ParseJson(text.Value(), file.string());
}

StorageStatus WriteJsonFile(const std::filesystem::path& file,
                            const nlohmann::ordered_json& value) {
  return WriteFileAtomic(file, DumpJsonCompact(value));
}

StorageStatus AppendJsonLine(const std::filesystem::path& file,
                             const nlohmann::ordered_json& value) {
  return AppendLine(file, DumpJsonCompact(value));
}

}  // namespace engine
