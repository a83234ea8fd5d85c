#pragma once
// A headless world with a fixed 60 Hz step and the log captured, plus helpers to run it.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "support/LogCapture.h"

namespace testing_support {

class WorldFixture : public ::testing::Test {
 protected:
  void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) world.Step(step);
  }
  void RunSeconds(double seconds) { RunFrames(static_cast<int>(std::ceil(seconds / step))); }

  // Declared before the world, which outlives nothing it may write to while shutting down.
  LogCapture log;
  std::vector<std::string> journal;
  float step = engine::kFixedStep;
  engine::World world{1};
};

// A component that writes every callback it receives into a shared journal, so tests assert
// the order rather than assume it.
class Recorder : public engine::Component {
 public:
  Recorder(std::vector<std::string>& journal, std::string tag)
      : journal(journal), tag(std::move(tag)) {}

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  void Note(const std::string& what) { journal.push_back(tag + "." + what); }

 private:
  std::vector<std::string>& journal;
  std::string tag;
};

}  // namespace testing_support
