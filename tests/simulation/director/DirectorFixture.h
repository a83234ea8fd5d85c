/*
 * Gives director tests a small world that is ready to build. The constructor fills a level
 * definition and registers the recording screens; a test then adjusts the level and the saved
 * progress, calls Build, and steps one frame so that the director's set-up runs. From then on a
 * test drives the returned director and reads the results from two places: the in-memory progress
 * held by the world's DirectorLinks, and the last values the screens were given. Changes meant for
 * the set-up have to be in place before that first frame.
 */
#pragma once
// A small level with its director, built from the shipped agent and station templates: the
// anchors and tables are the test's own, the progress is the director's in-memory store, and
// the screens record what they are told. Stepped at 60 Hz.
#include <memory>
#include <string>
#include <vector>

#include "content/ContentLoader.h"
#include "content/ProductLoader.h"
#include "content/TemplateLoader.h"
#include "engine/scene/Transform.h"
#include "simulation/director/Coordinator.h"
#include "simulation/director/DirectedLevel.h"
#include "simulation/director/DirectorLinks.h"
#include "simulation/stations/TemplateLibrary.h"
#include "support/WorldFixture.h"

namespace testing_support {

// The last value each screen call was given.
class RecordingScreens : public engine::Component, public simulation::DirectorScreens {
 public:
  struct Button {
    int32_t level = 0;
    int32_t price = 0;
    bool enabled = false;
    content::PurchaseRefusal refusal = content::PurchaseRefusal::MaxLevel;
  };
  void UpdateCoinCount(int32_t value) override { coins = value; }
  void UpdateUpgradeButton(content::UpgradeKind kind, int32_t l, int32_t p,
                           content::PurchaseRefusal r) override {
    // The enabled flag is derived from the refusal, so a button is pressable exactly when the
    // reason is None. The price is kept as sent, including the -1 that stands for Max.
    buttons[kind] = {l, p, r == content::PurchaseRefusal::None, r};
  }
  void ShowPopularityBoost() override { boostShown = true; }
  void HidePopularityBoost() override { boostShown = false; }
  void UpdatePopularityBoost(float duration, float elapsed) override {
    boostDuration = duration;
    boostElapsed = elapsed;
  }
  void ShowNewChefPopup() override { ++chefPopups; }
  void ShowNewMachinePopup() override { ++machinePopups; }
  void ShowTapTutorial() override { tapTutorial = true; }
  void HideTapTutorial() override { tapTutorial = false; }
  void ShowUpgradeTutorial() override { upgradeTutorial = true; }
  void HideUpgradeTutorial() override { upgradeTutorial = false; }

  // Starts at -1 so that screens which were not refreshed differ from an empty balance of 0.
  int32_t coins = -1;
  content::PerUpgrade<Button> buttons;
  bool tapTutorial = false;
  bool upgradeTutorial = false;
  bool boostShown = false;
  float boostDuration = 0.0f;
  float boostElapsed = 0.0f;
  int chefPopups = 0;
  int machinePopups = 0;
};

inline content::GameContent ShippedTemplates() {
  content::GameContent content;
  const auto folder = content::DefaultContentFolder();
  content.products = content::LoadProducts(folder).products;
  content.templates = content::LoadTemplates(folder).templates;
  return content;
}

// The position in the list is the level already owned: with {{0, 1}, {60, 2}, {240, 3}} an owner
// at level 1 pays 60 for the next level.
inline content::UpgradeTable Tiers(std::vector<std::pair<int32_t, float>> tiers) {
  content::UpgradeTable out;
  for (auto [price, value] : tiers) out.push_back(content::UpgradeScriptableObject{price, value});
  return out;
}

class DirectorFixture : public WorldFixture {
 protected:
  DirectorFixture() {
    level = std::make_shared<content::LevelDefinition>();
    level->name = "Test Stall";
    level->counterPositions = {engine::Vec3(-2.0f, 0.0f, -4.0f), engine::Vec3(2.0f, 0.0f, -4.0f)};
    level->machinePositions = {engine::Vec3(-2.4f, 1.0f, 1.6f), engine::Vec3(0.0f, 1.0f, 1.6f),
                               engine::Vec3(2.4f, 1.0f, 1.6f)};
    auto& c = level->coordinator;
    c.chefPrefab = "chef";
    c.customerPrefab = "customer";
    c.machinePrefab = "machine";
    c.counterPrefab = "counter";
    // Chef, machine and income are saved from level 1, so their first tier costs 0 and is already
    // owned. The two merges and popularity start at level 0, which makes their first entry the
    // first real price.
    c.upgrades[content::UpgradeKind::Chef] = Tiers({{0, 1}, {60, 2}, {240, 3}});
    c.upgrades[content::UpgradeKind::Chef2] = Tiers({{150, 0}, {400, 1}});
    c.upgrades[content::UpgradeKind::Machine] = Tiers({{0, 1}, {50, 2}, {160, 3}});
    c.upgrades[content::UpgradeKind::Machine2] = Tiers({{200, 0}, {500, 1}});
    c.upgrades[content::UpgradeKind::Income] = Tiers({{0, 1.0f}, {40, 1.5f}});
    c.upgrades[content::UpgradeKind::Popularity] = Tiers({{30, 10}, {80, 12}});
    links().SetScreens(&screens);
  }

  simulation::DirectorLinks& links() { return world.GetSystem<simulation::DirectorLinks>(); }
  // Lives in the world's links rather than in the level, so a test can set coins and levels before
  // anything is built.
  simulation::MemoryProgressStore& progress() { return links().Memory(); }

  // Builds the level (after the test has adjusted `level` and the progress); the director's
  // set-up runs in the first frame.
  simulation::Coordinator& Build() {
    director = &BuildIn(world);
    return *director;
  }
  // The same level in another world (a table of set-ups).
  simulation::Coordinator& BuildIn(engine::World& target) {
    // Another world has its own DirectorLinks: the screens registered in the constructor and this
    // fixture's progress do not reach it, and a test has to fill in what it needs there.
    engine::GameObject* root =
        target.Instantiate(simulation::MakeDirectedLevelPrefab(level, templates),
                           engine::Vec3(0.0f), engine::IdentityQuat());
    return *root->GetComponent<simulation::Coordinator>();
  }

  std::shared_ptr<content::LevelDefinition> level;
  std::shared_ptr<const simulation::TemplateLibrary> templates =
      std::make_shared<const simulation::TemplateLibrary>(ShippedTemplates());
  RecordingScreens& screens = world.CreateObject("Screens").AddComponent<RecordingScreens>();
  simulation::Coordinator* director = nullptr;
};

}  // namespace testing_support
