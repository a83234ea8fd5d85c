/*
 * Computes a bobbing and swaying pose from the game clock and lays it over a model's local
 * transform just for drawing. OnEnable starts the phase at zero, finds the model and enters the
 * animator in a list held per world. PoseAll walks that list: Pose turns the phase into an offset
 * and Apply writes it over a remembered rest pose, which RestAll later puts back. OnDisable takes
 * off any offset still in place and leaves the list. The hasWritten flag ties these steps
 * together: while it is set, the model carries an offset.
 */
#include "engine/render/Animator.h"

#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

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

// Depth-first and preorder: a child's whole subtree is searched before its next sibling. The root
// itself is not tested, and nullptr means no match.
GameObject* FindDescendant(const GameObject& root, const std::string& name) {
  for (const Transform* child : root.GetTransform().Children()) {
    GameObject& object = child->GetGameObject();
    if (object.Name() == name) return &object;
    if (GameObject* found = FindDescendant(object, name)) return found;
  }
  return nullptr;
}

// The enabled animators of one world, for PoseAll; order does not matter (each writes its own
// model), so removal swaps the last one in.
class AnimatorRegistry : public WorldSystem {
 public:
  std::vector<Animator*> live;
};

}  // namespace

Animator::Animator(AnimatorSettings value) { SetSettings(std::move(value)); }

void Animator::SetSpeed(float value) {
  if (!std::isfinite(value)) {
    LogError("Animator::SetSpeed: the speed must be finite, got " + std::to_string(value) +
             "; keeping " + std::to_string(speed));
    return;
  }
  if (value == speed) return;
  if (IsActiveAndEnabled()) {
    // Bank the phase reached at the old speed before changing it. Ten seconds at speed 1 and
    // frequency 1.5 give phase 15; without this, switching to speed 2 would jump to 30. Phase()
    // reads clockBase, so that has to move second.
    phaseBase = Phase();
    clockBase = GetWorld().GetTime().Clock();
  }
  speed = value;
}

double Animator::Phase() const {
  if (!IsActiveAndEnabled()) return 0.0;
  return phaseBase + (GetWorld().GetTime().Clock() - clockBase) * speed * settings.frequency;
}

void Animator::SetSettings(AnimatorSettings value) {
  FixNonNegative(value.bobHeight, "bobHeight");
  FixNonNegative(value.swayDegrees, "swayDegrees");
  FixNonNegative(value.frequency, "frequency");
  if (IsActiveAndEnabled()) {
    // Must run before the settings are replaced, because Phase() still needs the old frequency for
    // the time already elapsed.
    phaseBase = Phase();
    clockBase = GetWorld().GetTime().Clock();
  }
  settings = std::move(value);
}

void Animator::OnEnable() {
  phaseBase = 0.0;
  clockBase = GetWorld().GetTime().Clock();
  // Makes the first Apply take the model's current pose as its rest.
  hasWritten = false;
  auto& registry = GetWorld().GetSystem<AnimatorRegistry>().live;
  registryIndex = registry.size();
  registry.push_back(this);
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

void Animator::Pose() {
  GameObject* target = model.Get();
  if (target == nullptr || target->IsBeingDestroyed() || IsBeingDestroyed()) return;
  const double phase = Phase();
  // Only the fraction matters, and taking it in double keeps precision when the phase is large.
  // Phase 2.25 gives turn 0.25 and wave 1; phase -0.25 gives 0.75 and wave -1, the same lift with
  // the opposite roll.
  const auto turn = static_cast<float>(phase - std::floor(phase));
  const float wave = Sin(2.0f * std::numbers::pi_v<float> * turn);
  const Vec3 bob(0.0f, settings.bobHeight * std::abs(wave), 0.0f);
  // A quaternion holds half the rotation angle, so a 5 degree roll uses the sine and cosine of 2.5
  // degrees.
  const float half = 0.5f * glm::radians(settings.swayDegrees * wave);
  Apply(bob, Quat(Cos(half), 0.0f, 0.0f, Sin(half)));
}

void Animator::PoseAll(World& world) {
  // By index: posing writes transforms only, but stay safe if the list grows.
  auto& live = world.GetSystem<AnimatorRegistry>().live;
  for (size_t i = 0; i < live.size(); ++i) live[i]->Pose();
}

void Animator::RestAll(World& world) {
  auto& live = world.GetSystem<AnimatorRegistry>().live;
  for (size_t i = 0; i < live.size(); ++i) live[i]->Rest();
}

void Animator::Rest() {
  GameObject* target = model.Get();
  if (target == nullptr || !hasWritten) return;
  Transform& transform = target->GetTransform();
  // Nothing runs between a pose and its rest but the draw, so the rest is exactly as it was.
  transform.SetLocalPosition(restPosition);
  transform.SetLocalRotation(restRotation);
  hasWritten = false;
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
    // The sway was multiplied on the right, so its inverse must go on the right too; rotations do
    // not commute.
    if (rotation != writtenRotation) restRotation = rotation * glm::inverse(lastSway);
  }
  transform.SetLocalPosition(restPosition + offset);
  transform.SetLocalRotation(restRotation * sway);
  // Read back rather than reuse the computed values, so the next exact comparison is against what
  // the transform itself returns.
  writtenPosition = transform.LocalPosition();
  writtenRotation = transform.LocalRotation();
  lastOffset = offset;
  lastSway = sway;
  hasWritten = true;
}

void Animator::OnDisable() {
  // A pose not yet rested is undone here, and moves made by other code since the last write are
  // kept by removing only the offset.
  if (GameObject* target = model.Get(); target != nullptr && hasWritten) {
    Transform& transform = target->GetTransform();
    const Vec3 position = transform.LocalPosition();
    const Quat rotation = transform.LocalRotation();
    transform.SetLocalPosition(position == writtenPosition ? restPosition : position - lastOffset);
    transform.SetLocalRotation(rotation == writtenRotation ? restRotation
                                                           : rotation * glm::inverse(lastSway));
  }
  hasWritten = false;
  phaseBase = 0.0;
  model.Reset();
  auto& registry = GetWorld().GetSystem<AnimatorRegistry>().live;
  if (registryIndex < registry.size() && registry[registryIndex] == this) {
    // The moved animator must learn its new slot: removing A from [A, B, C] puts C at 0 with
    // registryIndex 0. If this is the last entry, it just overwrites itself before the pop.
    registry[registryIndex] = registry.back();
    registry[registryIndex]->registryIndex = registryIndex;
    registry.pop_back();
  }
}

}  // namespace engine
