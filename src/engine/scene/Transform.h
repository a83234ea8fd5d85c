#pragma once
// Position, rotation and scale of a GameObject, relative to its parent. World values are
// cached and recomputed on first read after a change: a local change marks the object and
// its subtree dirty (stopping at nodes already dirty, whose subtrees are dirty too), and a
// read refreshes the ancestors first. Where the chain above has uniform scale the world
// placement is a translation, rotation and scale, so the inverse is that TRS undone rather
// than a general 4x4 inverse; a non-uniform chain falls back to the full matrices.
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
  void SetLocalPosition(Vec3 value) {
    localPosition = value;
    Invalidate();
  }
  Quat LocalRotation() const { return localRotation; }
  void SetLocalRotation(Quat value) {
    localRotation = glm::normalize(value);
    Invalidate();
  }
  Vec3 LocalScale() const { return localScale; }
  void SetLocalScale(Vec3 value) {
    localScale = value;
    Invalidate();
  }
  Vec3 LocalEulerAngles() const { return EulerFromQuat(localRotation); }
  void SetLocalEulerAngles(Vec3 degrees) {
    localRotation = QuatFromEuler(degrees);
    Invalidate();
  }

  Vec3 Position() const {
    Refresh();
    return worldPosition;
  }
  void SetPosition(Vec3 world) {
    // A root, or a child of a clean identity placement, takes the world value as it stands.
    if (parent == nullptr || (!parent->dirty && parent->identity)) {
      localPosition = world;
      Invalidate();
    } else {
      SetPositionUnder(world);
    }
  }
  Quat Rotation() const {
    Refresh();
    return worldRotation;
  }
  void SetRotation(Quat world);
  // Scale relative to the world, ignoring any skew that rotated parents introduce.
  Vec3 LossyScale() const {
    Refresh();
    return worldScale;
  }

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
  // A dirty node's descendants are all dirty (a refresh cleans ancestors first), so marking
  // stops at the first dirty node; and a node whose children are all known dirty (none read
  // since they were marked) marks only itself, which keeps a moving agent's per-frame cost
  // off its model's transforms.
  void Invalidate() {
    if (!dirty) InvalidateTree();
  }
  void InvalidateTree();
  void Refresh() const {
    if (dirty) Recompute();
  }
  void Recompute() const;
  void SetPositionUnder(Vec3 world);

  // Hot fields first, in the order a walking agent's frame reads them: the parent and the
  // flags (every local write checks them), the local values, then the world cache. Owner and
  // children, read only when the hierarchy changes or a subtree is marked, go last.
  Transform* parent = nullptr;
  mutable bool dirty = true;
  mutable bool childrenDirty = true;  // every child is dirty
  // The world matrix's linear part is worldRotation times diag(worldScale): every ancestor's
  // world scale is uniform.
  mutable bool rotationScale = true;
  // The world placement is exactly no placement (the usual level root), so a child's world
  // values are its local ones and a world write needs no inverse.
  mutable bool identity = true;
  Vec3 localPosition{0.0f};
  Quat localRotation = IdentityQuat();
  Vec3 localScale{1.0f};

  // The world placement as of the last refresh.
  mutable Vec3 worldPosition{0.0f};
  mutable Quat worldRotation = IdentityQuat();
  mutable Vec3 worldScale{1.0f};

  GameObject* owner;
  std::vector<Transform*> children;
};

}  // namespace engine
