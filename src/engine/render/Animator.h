#pragma once
// A stand-in for an animation controller: a procedural bob and sway on a model's transform,
// so that playback speed and the enabled flag show on screen. The phase advances by game
// delta x speed x frequency; disabling returns the model to rest and the next enable starts
// from phase 0.
//
// It costs nothing per frame: the phase is worked out from the game clock when asked (rebased
// whenever the speed changes), and the pose is written only when something draws, by
// PoseAll, which CollectDrawList(World&) calls. A run that never draws (headless) leaves its
// models at rest; the pose is a pure function of the phase, so nothing else depends on it.
//
// The motion is an offset on top of the model's own local pose. Other code may move the model
// too: a change made since the last frame is kept, read as a move of the pose it saw. Best of
// all is a model child that nothing else moves (AnimatorSettings::modelName).
#include "engine/render/AnimatorSettings.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine {

class World;

class Animator : public Component {
 public:
  Animator() = default;
  explicit Animator(AnimatorSettings settings);

  float Speed() const { return speed; }
  // Any finite value; 0 holds the pose, negative plays backward. Non-finite logs an error
  // and keeps the old speed.
  void SetSpeed(float value);

  const AnimatorSettings& Settings() const { return settings; }
  // Negative or non-finite values log an error and become 0. A new model name is looked up
  // at the next enable.
  void SetSettings(AnimatorSettings value);

  // Cycles advanced since it was last enabled.
  double Phase() const;
  // The object that moves, or nullptr while disabled or when the model name was not found.
  GameObject* Model() const { return model.Get(); }

  void OnEnable() override;
  void OnDisable() override;

  // Writes the pose for the current phase onto the model.
  void Pose();
  // Poses every enabled animator of the world: for whatever is about to draw it.
  static void PoseAll(World& world);
  // Puts every posed model back at rest, bit for bit: a renderer calls it once it has taken
  // what it draws, so drawing never changes what the simulation (or its state hash) sees and
  // a window run steps exactly as a headless one.
  static void RestAll(World& world);

 private:
  void Apply(Vec3 offset, Quat sway);
  void Rest();

  AnimatorSettings settings;
  float speed = 1.0f;
  // Phase() = phaseBase + (game clock - clockBase) x speed x frequency while enabled.
  double phaseBase = 0.0;
  double clockBase = 0.0;
  size_t registryIndex = 0;
  Ref<GameObject> model;
  // The pose under the motion, the offset on top of it, and the pose last written, which
  // tells our writes from other code's.
  Vec3 restPosition{0.0f};
  Quat restRotation = IdentityQuat();
  Vec3 lastOffset{0.0f};
  Quat lastSway = IdentityQuat();
  Vec3 writtenPosition{0.0f};
  Quat writtenRotation = IdentityQuat();
  bool hasWritten = false;
};

}  // namespace engine
