/*
 * Turns JSON text into ordered values and back, with parse errors that name the source. ParseJson
 * measures the bracket depth before it hands the text to the library, then turns the library's
 * byte position into a line and column. The file functions join this to whole-file reading, atomic
 * writing and line appending, and they write through DumpJsonCompact. JsonExcerpt makes a
 * shortened rendering that need not be valid JSON.
 */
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

// The offset of the first bracket that opens level kMaxJsonDepth + 1, or npos. One pass, no
// recursion; brackets inside strings do not count.
size_t TooDeepAt(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the character after a backslash, so an escaped quote does not end the string.
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth) return i;
    } else if (c == ']' || c == '}') {
      // Stray closing brackets may take depth below 0 and the kinds are not matched; the parser
      // rejects such text later.
      --depth;
    }
  }
  return std::string_view::npos;
}

std::string Position(std::string_view text, std::string_view source, size_t offset) {
  const auto [line, column] = LineAndColumn(text, offset);
  return "bad JSON in \"" + std::string(source) + "\" at line " + std::to_string(line) +
         ", column " + std::to_string(column) + " (byte offset " + std::to_string(offset) + "): ";
}

// Recurses with one shared output string, so its size is the budget used so far across all levels.
// maxChars is a soft limit: it stops new values, while closing brackets, ellipses, numbers and cut
// strings may run past it.
void Excerpt(const nlohmann::ordered_json& value, size_t maxChars, std::string& out) {
  if (out.size() >= maxChars) return;
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    const size_t room = maxChars - out.size();
    if (text.size() + 2 <= room) {
      out += DumpJsonCompact(value);
      return;
    }
    // Keeps as many bytes as there is room for, but asks for at least 8: a 20-letter string shows
    // 10 letters with room for 10, and 8 with room for 3. The cut may split a UTF-8 character,
    // which the dump replaces instead of throwing.
    std::string cut = DumpJsonCompact(text.substr(0, std::max<size_t>(room, 8)));
    cut.pop_back();  // the closing quote: the string goes on
    out += cut;
    out += "...\"";
    return;
  }
  if (!value.is_structured()) {
    out += DumpJsonCompact(value);
    return;
  }
  const bool object = value.is_object();
  out += object ? '{' : '[';
  bool first = true;
  for (auto it = value.begin(); it != value.end(); ++it) {
    if (out.size() >= maxChars) {
      out += first ? "..." : ",...";
      break;
    }
    if (!first) out += ',';
    first = false;
    if (object) {
      // The key becomes a JSON string value here, so it is quoted, escaped and cut like other
      // strings.
      Excerpt(it.key(), maxChars, out);
      out += ':';
    }
    Excerpt(*it, maxChars, out);
  }
  out += object ? '}' : ']';
}

}  // namespace

std::string JsonExcerpt(const nlohmann::ordered_json& value, size_t maxChars) {
  std::string out;
  Excerpt(value, maxChars, out);
  return out;
}

StorageResult<nlohmann::ordered_json> ParseJson(std::string_view text, std::string_view source) {
  // Checked before a value is built, so parsed values have bounded depth and code that recurses
  // once per level, such as Excerpt, cannot run arbitrarily deep on them.
  const size_t tooDeep = TooDeepAt(text);
  if (tooDeep != std::string_view::npos) {
    return StorageStatus::Failure(StorageError::BadJson,
                                  Position(text, source, tooDeep) + "nested deeper than " +
                                      std::to_string(kMaxJsonDepth) + " levels");
  }
  try {
    return nlohmann::ordered_json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::parse_error& error) {
    // `byte` counts the characters read, the bad one included.
    const size_t offset = error.byte > 0 ? error.byte - 1 : 0;
    return StorageStatus::Failure(StorageError::BadJson,
                                  Position(text, source, offset) + WhatWentWrong(error.what()));
  } catch (const std::exception& error) {
    return StorageStatus::Failure(StorageError::BadJson,
                                  "bad JSON in \"" + std::string(source) + "\": " + error.what());
  }
}

std::string DumpJsonCompact(const nlohmann::ordered_json& value) {
  // An indent of -1 puts everything on one line. The replace handler writes U+FFFD for invalid
  // UTF-8, where the default handler would throw.
  return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

StorageResult<nlohmann::ordered_json> ReadJsonFile(const std::filesystem::path& file) {
  StorageResult<std::string> text = ReadWholeFile(file);
  // A failed read keeps its own error, so a caller can tell it from BadJson.
  if (!text) return text.Status();
  return ParseJson(text.Value(), file.string());
}

StorageStatus WriteJsonFile(const std::filesystem::path& file,
                            const nlohmann::ordered_json& value) {
  return WriteFileAtomic(file, DumpJsonCompact(value));
}

StorageStatus AppendJsonLine(const std::filesystem::path& file, const nlohmann::ordered_json& value,
                             size_t maxBytes) {
  // AppendLine refuses line breaks; the compact dump has none, since those inside strings are
  // written as escapes.
  return AppendLine(file, DumpJsonCompact(value), maxBytes);
}

}  // namespace engine
