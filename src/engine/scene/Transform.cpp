/*
 * Keeps each node's cached world placement in step with its local values and its parents. Writes
 * mark a subtree dirty on the way down, and reads call Refresh, which recomputes from the nearest
 * clean ancestor. World-space setters convert into the parent's space and store local values only.
 * The rotationScale and identity flags choose between plain copying, translation-rotation-scale
 * arithmetic and full matrices.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

bool Uniform(Vec3 s) { return s.x == s.y && s.y == s.z; }

// Compares exactly, without a tolerance, because children of an identity node copy their local
// values unchanged.
bool IsIdentity(Vec3 position, Quat rotation, Vec3 scale) {
  return position == Vec3(0.0f) && rotation == IdentityQuat() && scale == Vec3(1.0f);
}

// Applied to a point from right to left: scale, then rotation, then translation.
Mat4 Trs(Vec3 position, Quat rotation, Vec3 scale) {
  return glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation) *
         glm::scale(Mat4(1.0f), scale);
}

}  // namespace

void Transform::InvalidateTree() {
  dirty = true;
  // The children are known to be dirty already, so the walk down can stop here.
  if (childrenDirty) return;
  for (Transform* child : children) {
    if (!child->dirty) child->InvalidateTree();
  }
  childrenDirty = true;
}

void Transform::Recompute() const {
  if (parent != nullptr) {
    parent->Refresh();
    // Written only on a change: many agents share one parent, and its line stays clean.
    if (parent->childrenDirty) parent->childrenDirty = false;
  }
  if (parent == nullptr || parent->identity) {
    // Composing with no placement changes nothing (up to the sign of a zero).
    worldPosition = localPosition;
    worldRotation = localRotation;
    worldScale = localScale;
    rotationScale = true;
  } else {
    // For an unrotated parent at x = 10 with scale 2, a local x of 1 becomes 10 + 2 * 1 = 12. The
    // node's own scale may be non-uniform; that affects only the nodes below it.
    if (parent->rotationScale && Uniform(parent->worldScale)) {
      worldPosition =
          parent->worldPosition + parent->worldRotation * (parent->worldScale * localPosition);
      rotationScale = true;
    } else {
      // Skew from a non-uniform scale above a rotation: only the full matrix is exact.
      worldPosition = Vec3(parent->LocalToWorldMatrix() * Vec4(localPosition, 1.0f));
      rotationScale = false;
    }
    worldRotation = parent->worldRotation * localRotation;
    worldScale = parent->worldScale * localScale;
  }
  identity = IsIdentity(worldPosition, worldRotation, worldScale);
  dirty = false;
}

Mat4 Transform::LocalToWorldMatrix() const {
  Refresh();
  if (rotationScale) return Trs(worldPosition, worldRotation, worldScale);
  // A root always has rotationScale set, so parent is not null here. The recursion climbs until it
  // meets an ancestor whose placement needs no full matrix.
  return parent->LocalToWorldMatrix() * Trs(localPosition, localRotation, localScale);
}

// Needs a parent; SetPosition handles roots itself. The inverse call refreshes the parent before
// its placement is used.
void Transform::SetPositionUnder(Vec3 world) {
  localPosition = parent->InverseTransformPoint(world);
  Invalidate();
}

void Transform::SetRotation(Quat world) {
  const Quat w = glm::normalize(world);
  // The conjugate: a world rotation is a product of unit quaternions.
  if (parent == nullptr) {
    localRotation = w;
  } else {
    parent->Refresh();
    // Solves world = parent * local for local: under a parent turned 90 degrees about y, a world
    // turn of 120 degrees about y is stored as 30.
    localRotation = glm::normalize(parent->identity ? w : glm::conjugate(parent->worldRotation) * w);
  }
  Invalidate();
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  Refresh();
  if (identity) return local;
  if (rotationScale) return worldPosition + worldRotation * (worldScale * local);
  return Vec3(LocalToWorldMatrix() * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Refresh();
  if (identity) return world;
  // Undoes the steps in reverse order: with the parent at x = 10 and scale 2, world x = 12 gives
  // (12 - 10) / 2 = 1.
  if (rotationScale) return (glm::conjugate(worldRotation) * (world - worldPosition)) / worldScale;
  return Vec3(glm::inverse(LocalToWorldMatrix()) * Vec4(world, 1.0f));
}

void Transform::LookAt(Vec3 target, Vec3 up) {
  const Vec3 forward = target - Position();
  // Too short a vector gives no usable direction, so the rotation stays as it is.
  if (glm::length(forward) < 1e-6f) return;
  SetRotation(LookRotation(forward, up));
}

// The walk starts at this node, so a transform counts as its own child; SetParent relies on that
// to refuse itself as parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t != nullptr; t = t->parent) {
    if (t == &ancestor) return true;
  }
  return false;
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
  if (newParent == parent) return;
  if (newParent != nullptr) {
    if (&newParent->owner->GetWorld() != &owner->GetWorld()) {
      LogError("SetParent: \"" + owner->Name() + "\" cannot join a parent in another world");
      return;
    }
    // A cycle would leave the walks up and down the tree without an end.
    if (newParent->IsChildOf(*this)) {
      LogError("SetParent: \"" + owner->Name() + "\" cannot become a child of itself or of \"" +
               newParent->owner->Name() + "\", one of its descendants");
      return;
    }
  }
  // Read before detaching, while the old parent chain still defines the world placement.
  const Vec3 keptPosition = Position();
  const Quat keptRotation = Rotation();
  const Vec3 keptScale = LossyScale();

  Detach();
  parent = newParent;
  if (parent != nullptr) parent->children.push_back(this);
  // The reads above left this node clean, while the new parent may already claim that all its
  // children are dirty; marking it restores that rule and drops the old cached values.
  InvalidateTree();

  if (keepWorld) {
    SetPosition(keptPosition);
    SetRotation(keptRotation);
    const Vec3 parentScale = parent != nullptr ? parent->LossyScale() : Vec3(1.0f);
    for (int i = 0; i < 3; ++i) {
      // A kept scale of 6 under a parent scale of 2 is stored as 3. On an axis where the parent's
      // scale is 0 no local value could restore it, so the kept value is stored undivided.
      localScale[i] = parentScale[i] != 0.0f ? keptScale[i] / parentScale[i] : keptScale[i];
    }
    InvalidateTree();
  }
  // Comes last, so the World sees the final links and local values.
  owner->GetWorld().OnHierarchyChanged(*owner);
}

// Leaves the cached values and dirty flags alone, so the caller must invalidate afterwards. The
// order of the remaining siblings is kept.
void Transform::Detach() {
  if (parent == nullptr) return;
  auto& siblings = parent->children;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  parent = nullptr;
}

}  // namespace engine
