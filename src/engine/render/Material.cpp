/*
 * Builds materials as shared, read-only objects and keeps one white, lit fallback, made on first
 * use and shared afterwards.
 */
#include "engine/render/Material.h"

#include <utility>

namespace engine {

SharedMaterial Material::Create(std::string name, Color color, bool lit) {
  return std::make_shared<const Material>(Material{std::move(name), color, {}, lit});
}

const SharedMaterial& Material::Default() {
  static const SharedMaterial fallback = Create("Default", Color::White());
  return fallback;
}

}  // namespace engine
