#pragma once
// A path in double quotes, for error messages. Built by appending: GCC 12 warns falsely
// (-Wrestrict) on `"\"" + std::string` once optimised.
#include <filesystem>
#include <string>

namespace engine {

inline std::string QuotedPath(const std::filesystem::path& path) {
  const std::string& text = path.native();
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted += '"';
  quoted += text;
  quoted += '"';
  return quoted;
}

}  // namespace engine
