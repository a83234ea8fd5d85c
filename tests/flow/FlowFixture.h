#pragma once
// A headless world with a temporary data folder, a publisher SDK the test makes ready by hand,
// desktop haptics, and helpers for the managers and simple level templates.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/DesktopHaptics.h"
#include "engine/services/PublisherSdk.h"
#include "engine/storage/WholeFile.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/StateManager.h"
#include "support/TempFolder.h"
#include "support/WorldFixture.h"
#include "ui/UIManager.h"

namespace flow_test {

// An SDK that is ready only when the test says so, and records what it was told.
class ManualSdk : public engine::PublisherSdk {
 public:
  void Initialize() override { ++initializeCount; }
  bool IsReady() const override { return ready; }
  void LevelStarted(int64_t level) override { started.push_back(level); }
  void LevelCompleted(int64_t level) override { completed.push_back(level); }

  void BecomeReady() {
    ready = true;
    auto calls = std::move(listeners);
    listeners.clear();
    for (auto& call : calls) call();
  }

  int initializeCount = 0;
  std::vector<int64_t> started;
  std::vector<int64_t> completed;

 protected:
  void AddListener(ReadyListener listener) override { listeners.push_back(std::move(listener)); }

 private:
  bool ready = false;
  std::vector<ReadyListener> listeners;
};

// A level template whose root carries a Recorder tagged with the template's name.
inline engine::Prefab RecordingLevel(std::vector<std::string>& journal, const std::string& name) {
  return engine::Prefab{name, [&journal, name](engine::GameObject& root) {
                          root.AddComponent<testing_support::Recorder>(journal, name);
                        }};
}

class FlowFixture : public testing_support::WorldFixture {
 protected:
  void WriteSave(const std::string& text) {
    ASSERT_TRUE(engine::WriteFileAtomic(SavePath(), text).Ok());
  }
  std::filesystem::path SavePath() const { return folder / flow::StateManager::kFileName; }
  std::string ReadSave() const { return engine::ReadWholeFile(SavePath()).Value(); }

  flow::StateManager& AddStateManager() {
    return world.CreateObject("StateManager").AddComponent<flow::StateManager>(folder.Path());
  }
  game_ui::UIManager& AddUIManager() {
    return world.CreateObject("UIManager").AddComponent<game_ui::UIManager>();
  }
  flow::LevelManager& AddLevelManager() {
    return world.CreateObject("LevelManager").AddComponent<flow::LevelManager>();
  }
  flow::GameManager& AddGameManager(std::vector<engine::Prefab> levels,
                                    const std::string& name = "GameManager") {
    return world.CreateObject(name).AddComponent<flow::GameManager>(sdk, haptics,
                                                                    std::move(levels));
  }
  // The four managers in start-up order, with three recording templates L0, L1, L2.
  void AddAllManagers() {
    AddStateManager();
    AddUIManager();
    AddLevelManager();
    AddGameManager({RecordingLevel(journal, "L0"), RecordingLevel(journal, "L1"),
                    RecordingLevel(journal, "L2")});
  }

  // The name of the level copy under the live holder, or "" when there is none.
  std::string BuiltLevel() const {
    const flow::LevelManager* levels = flow::LevelManager::Instance();
    if (levels == nullptr) return "";
    const engine::GameObject* holder = levels->GetLevelHolder().Get();
    if (holder == nullptr || holder->IsBeingDestroyed()) return "";
    const auto& children = holder->GetTransform().Children();
    if (children.size() != 1) return "children: " + std::to_string(children.size());
    return children[0]->GetGameObject().Name();
  }
  // How many objects named "LevelHolder" the world holds now.
  int HolderCount() const {
    int count = 0;
    world.ForEachObject([&](const engine::GameObject& object) {
      if (object.Name() == flow::LevelManager::kHolderName) ++count;
    });
    return count;
  }
  // The in-game screen, whose widgets say what the player sees.
  const game_ui::InGameScreen& Screen() const {
    return *game_ui::UIManager::Instance()->inGameScreenScript;
  }

  // Destroyed before the world; no manager touches them while the world shuts down.
  testing_support::TempFolder folder;
  ManualSdk sdk;
  engine::DesktopHaptics haptics;
};

}  // namespace flow_test
