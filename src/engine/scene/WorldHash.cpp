/*
 * Feeds a world's clocks, generator state and objects through one running byte hash, in a fixed
 * order. Objects come in creation order, including those marked but not yet freed. Component
 * contents are not read, only their number, and changing the order or the choice of fields changes
 * the result for the same world.
 */
#include "engine/scene/WorldHash.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "engine/scene/World.h"

namespace engine {
namespace {

class Fnv1a {
 public:
  void Bytes(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
      value ^= bytes[i];
      value *= 1099511628211ull;
    }
  }
  // Fixed-width values only: size_t and friends are 4 bytes on wasm32, 8 on the desktop, and
  // the same run must hash the same on both.
  template <class T>
  void Value(const T& v) {
    // Raw bits are hashed, so 0.0 and -0.0 give different results. Structs are refused, as padding
    // bytes could differ between equal values.
    static_assert(std::is_same_v<T, bool> || std::is_same_v<T, float> ||
                      std::is_same_v<T, double> || std::is_same_v<T, uint32_t> ||
                      std::is_same_v<T, uint64_t> || std::is_same_v<T, int32_t>,
                  "hash fixed-width values");
    Bytes(&v, sizeof(v));
  }
  void Floats(const float* v, int count) {
    for (int i = 0; i < count; ++i) Value(v[i]);
  }
  uint64_t Result() const { return value; }

 private:
  uint64_t value = 14695981039346656037ull;
};

}  // namespace

uint64_t HashWorld(const World& world) {
  Fnv1a hash;
  const Time& time = world.GetTime();
  hash.Value(time.FrameCount());
  hash.Value(time.Clock());
  hash.Value(time.RealClock());
  hash.Value(world.GetRandom().StateHash());
  world.ForEachObject([&hash](const GameObject& object) {
    hash.Bytes(object.Name().data(), object.Name().size());
    hash.Value(object.ActiveSelf());
    hash.Value(object.Id().index);
    const Transform& t = object.GetTransform();
    const Transform* parent = t.Parent();
    // 0 marks a root and cannot clash with a real parent, since slot 0 is never handed out.
    hash.Value(parent != nullptr ? parent->GetGameObject().Id().index : 0u);
    const Vec3 position = t.LocalPosition();
    const Quat rotation = t.LocalRotation();
    const Vec3 scale = t.LocalScale();
    hash.Floats(&position.x, 3);
    // Copied so that the order is x, y, z, w however Quat lays out its members.
    const float r[4] = {rotation.x, rotation.y, rotation.z, rotation.w};
    hash.Floats(r, 4);
    hash.Floats(&scale.x, 3);
    hash.Value(static_cast<uint64_t>(object.Components().size()));
  });
  return hash.Result();
}

}  // namespace engine
