// Reduced motion as the player sees it in the real game: set in gameExtras.json, taps on the
// kitchen still show their rings and speed the kitchen up, but of the particles only the
// streams (the machines' smoke) are drawn, never a burst (a tap's sparkles, a payment's puff);
// and the run goes as it would have, to the coin.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>

#include "session/GameSession.h"
#include "engine/camera/Display.h"
#include "engine/input/InputSystem.h"
#include "engine/render/DrawList.h"
#include "engine/render/ParticleEffect.h"
#include "flow/StateManager.h"
#include "simulation/director/DirectorStats.h"
#include "support/TempFolder.h"
#include "ui/UIManager.h"

namespace {

struct Seen {
  int64_t taps = 0;
  size_t tapEffects = 0;     // the most tap effects up at once
  size_t burstsDrawn = 0;    // the most particles drawn at once beyond the streams'
  size_t streamsDrawn = 0;   // the most stream particles at once
  int32_t coins = 0;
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
  // 25 s: past the first payments.
  for (int frame = 0; frame < 1500; ++frame) {
    // The first tap takes the start screen away; the rest land on the kitchen.
    if (frame % 30 == 0) {
      input.QueueFingerDown(0, centre);
      input.QueueFingerUp(0, centre);
    }
    world.Step(engine::kFixedStep);
    size_t drawn = 0;
    for (const auto& batch : engine::CollectDrawList(world).particles) drawn += batch.particles.size();
    size_t streams = 0;
    world.ForEachObject([&streams](const engine::GameObject& object) {
      const auto* effect = object.GetComponent<engine::ParticleEffect>();
      if (effect != nullptr && object.ActiveInHierarchy() && effect->Settings().burstCount == 0) {
        streams += effect->Particles().size();
      }
    });
    seen.burstsDrawn = std::max(seen.burstsDrawn, drawn - std::min(drawn, streams));
    seen.streamsDrawn = std::max(seen.streamsDrawn, streams);
    seen.tapEffects = std::max(
        seen.tapEffects, game_ui::UIManager::Instance()->tapIndicator->GetTransform().Children().size());
  }
  seen.taps = world.GetSystem<simulation::DirectorStats>().tapsHeard;
  seen.coins = flow::StateManager::Instance()->GetCoins();
  return seen;
}

TEST(ReducedMotion, NoBurstIsDrawnAndTheGameGoesAsItWould) {
  const Seen usual = TapTheKitchen(false);
  const Seen reduced = TapTheKitchen(true);
  EXPECT_GT(usual.burstsDrawn, 0u) << "the bursts this test looks for";
  EXPECT_EQ(reduced.burstsDrawn, 0u);
  EXPECT_GT(reduced.tapEffects, 0u) << "the taps are still shown";
  EXPECT_EQ(reduced.taps, usual.taps) << "and heard";
  EXPECT_GT(reduced.taps, 10);
  EXPECT_GT(reduced.coins, 0);
  EXPECT_EQ(reduced.coins, usual.coins);
  EXPECT_EQ(reduced.streamsDrawn, usual.streamsDrawn);
}

}  // namespace
