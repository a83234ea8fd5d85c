#pragma once
// Reads typed fields out of one content file's JSON, keeping the first problem as one line
// that names the file and the field ("levels/a.json: field \"scenery[2].scale\": ..."). After
// a problem every further read returns its default, so a loader reads on and checks once.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace content {

using Json = nlohmann::ordered_json;

class FieldReader {
 public:
  explicit FieldReader(std::string fileLabel) : fileLabel(std::move(fileLabel)) {}

  bool Ok() const { return error.empty(); }
  const std::string& Error() const { return error; }
  // Keeps the first problem only.
  void Fail(const std::string& field, const std::string& what);

  // A field of `object`. Missing: a required one fails, an optional one gives nullptr.
  const Json* Field(const Json& object, const std::string& path, const std::string& key,
                    bool required);

  // Typed reads of `value`, found at `path`; a wrong type fails and gives `fallback`.
  std::string String(const Json& value, const std::string& path);
  float Number(const Json& value, const std::string& path, float fallback);
  int32_t Int(const Json& value, const std::string& path, int32_t fallback);
  bool Bool(const Json& value, const std::string& path, bool fallback);
  engine::Vec3 Vector(const Json& value, const std::string& path, engine::Vec3 fallback);
  std::vector<engine::Vec3> Vectors(const Json& value, const std::string& path);
  std::vector<std::string> Strings(const Json& value, const std::string& path);
  // The value when it is an array, else fails and gives nullptr.
  const Json* Array(const Json& value, const std::string& path);
  const Json* Object(const Json& value, const std::string& path);

  // The same for an optional key of `object`: missing keeps `target` as it is.
  void Optional(const Json& object, const std::string& prefix, const std::string& key,
                float& target);
  void Optional(const Json& object, const std::string& prefix, const std::string& key,
                int32_t& target);
  void Optional(const Json& object, const std::string& prefix, const std::string& key,
                bool& target);
  void Optional(const Json& object, const std::string& prefix, const std::string& key,
                std::string& target);
  void Optional(const Json& object, const std::string& prefix, const std::string& key,
                engine::Vec3& target);
  void Optional(const Json& object, const std::string& prefix, const std::string& key,
                std::vector<engine::Vec3>& target);
  void Optional(const Json& object, const std::string& prefix, const std::string& key,
                std::vector<std::string>& target);

  // "prefix.key", or "key" at the top.
  static std::string Join(const std::string& prefix, const std::string& key);
  static std::string Index(const std::string& path, size_t i);

 private:
  std::string fileLabel;
  std::string error;
};

}  // namespace content
