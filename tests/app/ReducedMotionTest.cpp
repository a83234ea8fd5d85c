// Reduced motion as the player sees it in the real game: set in gameExtras.json, a tap on the
// kitchen still shows its ring and speeds the kitchen up, but no sparkles burst from it.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "app/curbside/GameSession.h"
#include "engine/camera/Display.h"
#include "engine/input/InputSystem.h"
#include "engine/render/ParticleEffect.h"
#include "simulation/director/DirectorStats.h"
#include "support/TempFolder.h"
#include "ui/UIManager.h"

namespace {

struct Seen {
  int64_t taps = 0;
  size_t tapEffects = 0;  // the most tap effects (ring and sparkles) up at once
  size_t sparkles = 0;    // the most of their particles at once
};

Seen TapTheKitchen(bool reduced) {
  testing_support::TempFolder folder;
  if (reduced) {
    std::ofstream(folder / "gameExtras.json") << R"({"settings":{"reducedMotion":true}})";
  }
  std::string error;
  auto session = app::GameSession::Create(app::SessionOptions{1, folder.Path(), {}, 0}, &error);
  EXPECT_NE(session, nullptr) << error;
  Seen seen;
  if (!session) return seen;
  engine::World& world = session->World();
  auto& input = world.GetSystem<engine::InputSystem>();
  const engine::Vec2 centre = world.GetSystem<engine::Display>().Size() * 0.5f;
  for (int frame = 0; frame < 240; ++frame) {
    // The first tap takes the start screen away; the rest land on the kitchen.
    if (frame % 30 == 0) {
      input.QueueFingerDown(0, centre);
      input.QueueFingerUp(0, centre);
    }
    world.Step(engine::kFixedStep);
    const auto* ui = game_ui::UIManager::Instance();
    size_t sparkles = 0;
    for (const engine::Transform* effect : ui->tapIndicator->GetTransform().Children()) {
      if (const auto* fx = effect->GetGameObject().GetComponentInChildren<engine::ParticleEffect>()) {
        sparkles += fx->Particles().size();
      }
    }
    seen.tapEffects = std::max(seen.tapEffects, ui->tapIndicator->GetTransform().Children().size());
    seen.sparkles = std::max(seen.sparkles, sparkles);
  }
  seen.taps = world.GetSystem<simulation::DirectorStats>().tapsHeard;
  return seen;
}

TEST(ReducedMotion, ATapShowsItsRingButNoSparkles) {
  const Seen usual = TapTheKitchen(false);
  const Seen reduced = TapTheKitchen(true);
  EXPECT_GT(usual.sparkles, 0u) << "the burst this test looks for";
  EXPECT_EQ(reduced.sparkles, 0u);
  EXPECT_GT(reduced.tapEffects, 0u) << "the tap is still shown";
  EXPECT_EQ(reduced.taps, usual.taps) << "and heard";
  EXPECT_GT(reduced.taps, 0);
}

}  // namespace
