#pragma once
// A world with a TweenSystem and one object to animate, plus a component whose Update and
// LateUpdate run whatever a test hands it.
#include <functional>
#include <string>
#include <vector>

#include "engine/tween/TweenSystem.h"
#include "support/WorldFixture.h"

namespace tween_tests {

class Hooks : public engine::Component {
 public:
  std::function<void()> onUpdate;
  std::function<void()> onLateUpdate;
  void Update() override {
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override {
    if (onLateUpdate) onLateUpdate();
  }
};

class TweenFixture : public testing_support::WorldFixture {
 protected:
  TweenFixture() { step = 0.25f; }  // exact in binary, so loop boundaries fall on frames

  uint64_t Frame() const { return world.GetTime().FrameCount(); }
  float ScaleX() const { return box.GetTransform().LocalScale().x; }
  // Appends "what@frame" to the journal.
  std::function<void()> Note(std::string what) {
    return [this, what] { journal.push_back(what + "@" + std::to_string(Frame())); };
  }

  engine::TweenSystem& tweens = world.GetSystem<engine::TweenSystem>();
  engine::GameObject& box = world.CreateObject("box");
  engine::Transform& transform = box.GetTransform();
};

}  // namespace tween_tests
