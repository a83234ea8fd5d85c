/*
 * Reads typed values out of parsed JSON and remembers the first thing that goes wrong. Field finds
 * a key, the typed readers convert its value or call Fail, and Optional joins the two so that a
 * missing key leaves the target alone. Once an error is stored, the readers return a fallback, an
 * empty value or null without looking at the JSON, so callers can chain reads and test Ok
 * afterwards.
 */
#include "content/FieldReader.h"

#include <cmath>
#include <limits>

#include "engine/storage/Json.h"

namespace content {

void FieldReader::Fail(const std::string& field, const std::string& what) {
  // Later failures are often only a result of the first, so they are ignored. A stored line looks
  // like: game.json: field "levelData": is missing.
  if (!error.empty()) return;
  error = fileLabel + ": field \"" + field + "\": " + what;
}

std::string FieldReader::Join(const std::string& prefix, const std::string& key) {
  // Keys at the root have no prefix, and the test spares them a leading dot: "name", but
  // "camera.position".
  return prefix.empty() ? key : prefix + "." + key;
}

std::string FieldReader::Index(const std::string& path, size_t i) {
  return path + "[" + std::to_string(i) + "]";
}

const Json* FieldReader::Field(const Json& object, const std::string& path, const std::string& key,
                               bool required) {
  if (!Ok()) return nullptr;
  // The blame falls on the container, such as "coordinator.chefUpgrades[0]", or on the key itself
  // when the container is the root and has no path.
  if (!object.is_object()) {
    Fail(path.empty() ? key : path, "expected an object");
    return nullptr;
  }
  const auto found = object.find(key);
  if (found == object.end()) {
    if (required) Fail(Join(path, key), "is missing");
    return nullptr;
  }
  // Points into the caller's JSON, so it is good only while that lives and is unchanged. A key
  // holding null counts as present and goes on to fail its type check.
  return &*found;
}

std::string FieldReader::String(const Json& value, const std::string& path) {
  if (!Ok()) return {};
  if (!value.is_string()) {
    Fail(path, "expected a string, got " + engine::JsonExcerpt(value));
    return {};
  }
  return value.get<std::string>();
}

float FieldReader::Number(const Json& value, const std::string& path, float fallback) {
  if (!Ok()) return fallback;
  if (!value.is_number()) {
    Fail(path, "expected a number, got " + engine::JsonExcerpt(value));
    return fallback;
  }
  const double v = value.get<double>();
  // Checked as a double before narrowing: 1e39 is a finite double but lies beyond the largest
  // float, about 3.4e38, so it is refused instead of being converted.
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) {
    Fail(path, "the number " + engine::JsonExcerpt(value) + " is out of range");
    return fallback;
  }
  return static_cast<float>(v);
}

int32_t FieldReader::Int(const Json& value, const std::string& path, int32_t fallback) {
  if (!Ok()) return fallback;
  constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  // Unsigned numbers are compared as unsigned: 3000000000 is above the limit, skips both branches
  // and reaches Fail.
  if (value.is_number_unsigned() && value.get<uint64_t>() <= static_cast<uint64_t>(kMax)) {
    return static_cast<int32_t>(value.get<uint64_t>());
  }
  // is_number_integer is true for unsigned numbers as well, so they are shut out here; read as
  // int64_t, 18446744073709551615 would become -1 and pass. A number written as 2.0 is a float and
  // is refused.
  if (value.is_number_integer() && !value.is_number_unsigned()) {
    const int64_t v = value.get<int64_t>();
    if (v >= kMin && v <= kMax) return static_cast<int32_t>(v);
  }
  Fail(path, "expected a whole number from -2147483648 to 2147483647, got " + engine::JsonExcerpt(value));
  return fallback;
}

bool FieldReader::Bool(const Json& value, const std::string& path, bool fallback) {
  if (!Ok()) return fallback;
  if (!value.is_boolean()) {
    Fail(path, "expected true or false, got " + engine::JsonExcerpt(value));
    return fallback;
  }
  return value.get<bool>();
}

engine::Vec3 FieldReader::Vector(const Json& value, const std::string& path,
                                 engine::Vec3 fallback) {
  if (!Ok()) return fallback;
  if (!value.is_array() || value.size() != 3) {
    Fail(path, "expected [x, y, z], got " + engine::JsonExcerpt(value));
    return fallback;
  }
  engine::Vec3 result;
  // Each part is read under its own path, such as "camera.position[1]". If one fails, the caller
  // gets the fallback and not a half-filled vector.
  for (size_t i = 0; i < 3; ++i) result[static_cast<int>(i)] = Number(value[i], Index(path, i), 0);
  return Ok() ? result : fallback;
}

std::vector<engine::Vec3> FieldReader::Vectors(const Json& value, const std::string& path) {
  std::vector<engine::Vec3> result;
  const Json* list = Array(value, path);
  if (list == nullptr) return result;
  for (size_t i = 0; i < list->size() && Ok(); ++i) {
    // After an error the list is cut short and ends with a zero vector for the bad entry, so it is
    // of use only while Ok holds.
    result.push_back(Vector((*list)[i], Index(path, i), engine::Vec3(0.0f)));
  }
  return result;
}

std::vector<std::string> FieldReader::Strings(const Json& value, const std::string& path) {
  std::vector<std::string> result;
  const Json* list = Array(value, path);
  if (list == nullptr) return result;
  for (size_t i = 0; i < list->size() && Ok(); ++i) {
    result.push_back(String((*list)[i], Index(path, i)));
  }
  return result;
}

const Json* FieldReader::Array(const Json& value, const std::string& path) {
  if (!Ok()) return nullptr;
  if (!value.is_array()) {
    Fail(path, "expected a list, got " + engine::JsonExcerpt(value));
    return nullptr;
  }
  return &value;
}

const Json* FieldReader::Object(const Json& value, const std::string& path) {
  if (!Ok()) return nullptr;
  if (!value.is_object()) {
    Fail(path, "expected an object, got " + engine::JsonExcerpt(value));
    return nullptr;
  }
  return &value;
}

void FieldReader::Optional(const Json& object, const std::string& prefix, const std::string& key,
                           float& target) {
  // The target's present value is passed as the fallback, so a value of the wrong type leaves it
  // unchanged.
  if (const Json* v = Field(object, prefix, key, false))
    target = Number(*v, Join(prefix, key), target);
}
void FieldReader::Optional(const Json& object, const std::string& prefix, const std::string& key,
                           int32_t& target) {
  if (const Json* v = Field(object, prefix, key, false))
    target = Int(*v, Join(prefix, key), target);
}
void FieldReader::Optional(const Json& object, const std::string& prefix, const std::string& key,
                           bool& target) {
  if (const Json* v = Field(object, prefix, key, false))
    target = Bool(*v, Join(prefix, key), target);
}
void FieldReader::Optional(const Json& object, const std::string& prefix, const std::string& key,
                           std::string& target) {
  // Unlike the numbers, a string of the wrong type leaves the target empty.
  if (const Json* v = Field(object, prefix, key, false)) target = String(*v, Join(prefix, key));
}
void FieldReader::Optional(const Json& object, const std::string& prefix, const std::string& key,
                           engine::Vec3& target) {
  if (const Json* v = Field(object, prefix, key, false))
    target = Vector(*v, Join(prefix, key), target);
}
void FieldReader::Optional(const Json& object, const std::string& prefix, const std::string& key,
                           std::vector<engine::Vec3>& target) {
  // A list replaces the target whole, so [] clears it.
  if (const Json* v = Field(object, prefix, key, false)) target = Vectors(*v, Join(prefix, key));
}
void FieldReader::Optional(const Json& object, const std::string& prefix, const std::string& key,
                           std::vector<std::string>& target) {
  if (const Json* v = Field(object, prefix, key, false)) target = Strings(*v, Join(prefix, key));
}

}  // namespace content
