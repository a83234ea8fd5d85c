#pragma once
// A per-world service with a place in the frame: input delivery, tweens, drawing. The World
// calls each phase on every system in the order the systems were added.
namespace engine {

class World;

class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  // Frame step 2: deliver queued input.
  virtual void Input(World&) {}
  // Frame step 6: advance tweens and delayed calls.
  virtual void Animate(World&) {}
  // Frame step 8: read the scene and draw it.
  virtual void Draw(World&) {}
};

}  // namespace engine
