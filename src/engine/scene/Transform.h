#pragma once
// Position, rotation and scale of a GameObject, relative to its parent. World values are
// derived by walking up the parent chain on request; nothing is cached, so setting a local
// value is a plain store (agents move every frame, far more often than anyone asks for
// world matrices).
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& GetGameObject() const { return *owner; }

  Vec3 LocalPosition() const { return localPosition; }
  void SetLocalPosition(Vec3 value) { localPosition = value; }
  Quat LocalRotation() const { return localRotation; }
  void SetLocalRotation(Quat value) { localRotation = glm::normalize(value); }
  Vec3 LocalScale() const { return localScale; }
  void SetLocalScale(Vec3 value) { localScale = value; }
  Vec3 LocalEulerAngles() const { return EulerFromQuat(localRotation); }
  void SetLocalEulerAngles(Vec3 degrees) { localRotation = QuatFromEuler(degrees); }

  Vec3 Position() const;
  void SetPosition(Vec3 world);
  Quat Rotation() const;
  void SetRotation(Quat world);
  // Scale relative to the world, ignoring any skew that rotated parents introduce.
  Vec3 LossyScale() const;

  Mat4 LocalToWorldMatrix() const;
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }
  Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }
  Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }

  // Turns so that +z points at target; no change when target is where this object stands.
  void LookAt(Vec3 target, Vec3 up = Vec3(0, 1, 0));

  Transform* Parent() const { return parent; }
  const std::vector<Transform*>& Children() const { return children; }
  // Re-parents (nullptr: to the root). With keepWorld the object stays where it is in the
  // world; without, its local values are kept and it moves with the new parent. Refuses,
  // with an error line, a parent that is this object, one of its descendants or in another
  // world.
  void SetParent(Transform* newParent, bool keepWorld = true);
  bool IsChildOf(const Transform& ancestor) const;

 private:
  friend class World;
  void Detach();

  GameObject* owner;
  Transform* parent = nullptr;
  std::vector<Transform*> children;
  Vec3 localPosition{0.0f};
  Quat localRotation = IdentityQuat();
  Vec3 localScale{1.0f};
};

}  // namespace engine
