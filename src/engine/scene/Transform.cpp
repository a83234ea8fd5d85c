#include "engine/scene/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

Mat4 Transform::LocalToWorldMatrix() const {
  Mat4 local = glm::translate(Mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
               glm::scale(Mat4(1.0f), localScale);
  return parent != nullptr ? parent->LocalToWorldMatrix() * local : local;
}

Vec3 Transform::Position() const {
  Vec3 p = localPosition;
  for (const Transform* t = parent; t != nullptr; t = t->parent) {
    p = t->localPosition + t->localRotation * (t->localScale * p);
  }
  return p;
}

void Transform::SetPosition(Vec3 world) {
  localPosition = parent != nullptr ? parent->InverseTransformPoint(world) : world;
}

Quat Transform::Rotation() const {
  Quat r = localRotation;
  for (const Transform* t = parent; t != nullptr; t = t->parent) r = t->localRotation * r;
  return r;
}

void Transform::SetRotation(Quat world) {
  const Quat w = glm::normalize(world);
  localRotation = parent != nullptr ? glm::normalize(glm::inverse(parent->Rotation()) * w) : w;
}

Vec3 Transform::LossyScale() const {
  Vec3 s = localScale;
  for (const Transform* t = parent; t != nullptr; t = t->parent) s *= t->localScale;
  return s;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  return Vec3(LocalToWorldMatrix() * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  return Vec3(glm::inverse(LocalToWorldMatrix()) * Vec4(world, 1.0f));
}

void Transform::LookAt(Vec3 target, Vec3 up) {
  const Vec3 forward = target - Position();
  if (glm::length(forward) < 1e-6f) return;
  SetRotation(LookRotation(forward, up));
}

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
    if (newParent->IsChildOf(*this)) {
      LogError("SetParent: \"" + owner->Name() + "\" cannot become a child of itself or of \"" +
               newParent->owner->Name() + "\", one of its descendants");
      return;
    }
  }
  const Vec3 worldPosition = Position();
  const Quat worldRotation = Rotation();
  const Vec3 worldScale = LossyScale();

  Detach();
  parent = newParent;
  if (parent != nullptr) parent->children.push_back(this);

  if (keepWorld) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    const Vec3 parentScale = parent != nullptr ? parent->LossyScale() : Vec3(1.0f);
    for (int i = 0; i < 3; ++i) {
      localScale[i] = parentScale[i] != 0.0f ? worldScale[i] / parentScale[i] : worldScale[i];
    }
  }
  owner->GetWorld().OnHierarchyChanged(*owner);
}

void Transform::Detach() {
  if (parent == nullptr) return;
  auto& siblings = parent->children;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  parent = nullptr;
}

}  // namespace engine
