#include "engine/render/Animator.h"

#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Trig.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

void FixNonNegative(float& value, const char* field) {
  if (std::isfinite(value) && value >= 0.0f) return;
  LogError(std::string("Animator: ") + field + " " + std::to_string(value) +
           " must be a finite number of 0 or more; using 0");
  value = 0.0f;
}

GameObject* FindDescendant(const GameObject& root, const std::string& name) {
  for (const Transform* child : root.GetTransform().Children()) {
    GameObject& object = child->GetGameObject();
    if (object.Name() == name) return &object;
    if (GameObject* found = FindDescendant(object, name)) return found;
  }
  return nullptr;
}

}  // namespace

Animator::Animator(AnimatorSettings value) { SetSettings(std::move(value)); }

void Animator::SetSpeed(float value) {
  if (!std::isfinite(value)) {
    LogError("Animator::SetSpeed: the speed must be finite, got " + std::to_string(value) +
             "; keeping " + std::to_string(speed));
    return;
  }
  speed = value;
}

void Animator::SetSettings(AnimatorSettings value) {
  FixNonNegative(value.bobHeight, "bobHeight");
  FixNonNegative(value.swayDegrees, "swayDegrees");
  FixNonNegative(value.frequency, "frequency");
  settings = std::move(value);
}

void Animator::OnEnable() {
  phase = 0.0;
  hasWritten = false;
  GameObject& self = GetGameObject();
  if (settings.modelName.empty()) {
    model = &self;
    return;
  }
  model = FindDescendant(self, settings.modelName);
  if (!model.Exists()) {
    LogError("Animator on \"" + self.Name() + "\": no child named \"" + settings.modelName +
             "\"; nothing moves");
  }
}

void Animator::Update() {
  GameObject* target = model.Get();
  if (target == nullptr || target->IsBeingDestroyed()) return;
  phase += static_cast<double>(GetWorld().GetTime().DeltaTime()) * speed * settings.frequency;
  const double angle = 2.0 * std::numbers::pi * (phase - std::floor(phase));
  const auto wave = static_cast<float>(Sin(angle));
  const Vec3 bob(0.0f, settings.bobHeight * std::abs(wave), 0.0f);
  const Quat sway = AngleAxis(glm::radians(settings.swayDegrees * wave), Vec3(0, 0, 1));
  Apply(bob, sway);
}

void Animator::Apply(Vec3 offset, Quat sway) {
  Transform& transform = model->GetTransform();
  const Vec3 position = transform.LocalPosition();
  const Quat rotation = transform.LocalRotation();
  if (!hasWritten) {
    restPosition = position;
    restRotation = rotation;
  } else {
    // A pose that differs from our last write was moved by other code since: its move is
    // read as relative to what it saw, so the rest is that pose without our last offset.
    if (position != writtenPosition) restPosition = position - lastOffset;
    if (rotation != writtenRotation) restRotation = rotation * glm::inverse(lastSway);
  }
  transform.SetLocalPosition(restPosition + offset);
  transform.SetLocalRotation(restRotation * sway);
  writtenPosition = transform.LocalPosition();
  writtenRotation = transform.LocalRotation();
  lastOffset = offset;
  lastSway = sway;
  hasWritten = true;
}

void Animator::OnDisable() {
  if (GameObject* target = model.Get(); target != nullptr && hasWritten) {
    Transform& transform = target->GetTransform();
    const Vec3 position = transform.LocalPosition();
    const Quat rotation = transform.LocalRotation();
    transform.SetLocalPosition(position == writtenPosition ? restPosition : position - lastOffset);
    transform.SetLocalRotation(rotation == writtenRotation ? restRotation
                                                           : rotation * glm::inverse(lastSway));
  }
  hasWritten = false;
  phase = 0.0;
  model.Reset();
}

}  // namespace engine
