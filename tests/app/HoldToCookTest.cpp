// Holding a finger on the kitchen speeds it up as steady tapping does, in the real game: the
// director hears the hold's taps, the speed stays at its top while the finger is down, and
// each tap shows its effect. Holds on a button, and drags of the camera, tap nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/camera/Display.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiSystem.h"
#include "flow/StateManager.h"
#include "session/GameSession.h"
#include "simulation/director/DirectorStats.h"
#include "support/TempFolder.h"
#include "ui/UIManager.h"

namespace {

class HoldToCookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    session = app::GameSession::Create(app::SessionOptions{1, folder.Path(), {}, 0}, &error);
    ASSERT_NE(session, nullptr) << error;
    Seconds(0.5);
    // The start screen takes the first tap.
    Input().QueueFingerDown(0, Centre());
    Input().QueueFingerUp(0, Centre());
    Seconds(0.5);
    ASSERT_NE(session->Director(), nullptr);
    ASSERT_FALSE(World().GetSystem<engine::UiSystem>().IsOverUi(Centre())) << "the play area";
  }
  engine::World& World() { return session->World(); }
  engine::InputSystem& Input() { return World().GetSystem<engine::InputSystem>(); }
  engine::Vec2 Centre() { return World().GetSystem<engine::Display>().Size() * 0.5f; }
  void Seconds(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) {
      World().Step(engine::kFixedStep);
      sawEffect = sawEffect || Effects() > 0;
    }
  }
  int64_t Taps() { return World().GetSystem<simulation::DirectorStats>().tapsHeard; }
  size_t Effects() {
    const auto* ui = game_ui::UIManager::Instance();
    return ui->tapIndicator->GetTransform().Children().size();
  }

  testing_support::TempFolder folder;
  std::unique_ptr<app::GameSession> session;
  bool sawEffect = false;
};

TEST_F(HoldToCookTest, ThreeSecondsHeldOnTheKitchenAreTwoTapsAndTheTopSpeedThroughout) {
  const simulation::Coordinator& director = *session->Director();
  ASSERT_FLOAT_EQ(director.HoldTapInterval(), 2.0f) << "the level's minTapInterval";
  const int64_t before = Taps();
  sawEffect = false;
  Input().QueueFingerDown(1, Centre());
  Seconds(0.6);  // the first tap at 0.3 s; the speed has climbed to the top by now
  EXPECT_EQ(Taps() - before, 1);
  EXPECT_TRUE(sawEffect);
  for (int i = 0; i < 24; ++i) {
    Seconds(0.1);
    EXPECT_FLOAT_EQ(director.Speed(), director.maxSpeed) << "at " << 0.6 + 0.1 * (i + 1) << " s";
  }
  Input().QueueFingerUp(1, Centre());
  Seconds(0.1);
  EXPECT_EQ(Taps() - before, 2) << "at 0.3 s and 2.3 s";
  Seconds(5.0);
  EXPECT_EQ(Taps() - before, 2) << "a lifted finger taps no more";
  EXPECT_LT(director.Speed(), director.maxSpeed);
}

TEST_F(HoldToCookTest, AHoldOnAnUpgradeButtonOrACameraDragTapsNothing) {
  const int64_t before = Taps();
  const game_ui::InGameScreen& screen = *game_ui::UIManager::Instance()->inGameScreenScript;
  const game_ui::UpgradeButton* chef = screen.Button(content::UpgradeKind::Chef);
  ASSERT_NE(chef, nullptr);
  const engine::Vec2 onButton =
      chef->GetGameObject().GetComponent<engine::RectLayout>()->ScreenRect().Center();
  flow::StateManager::Instance()->SetCoins(1000);
  session->Director()->UpdateUI();
  const size_t chefs = session->Director()->Chefs().size();
  Input().QueueFingerDown(1, onButton);
  Seconds(3.0);
  Input().QueueFingerUp(1, onButton);
  Seconds(0.1);
  EXPECT_EQ(Taps() - before, 0);
  EXPECT_EQ(session->Director()->Chefs().size(), chefs) << "a hold is not a press";
  // A tap there is a press: the button was there to be held.
  Input().QueueFingerDown(1, onButton);
  Input().QueueFingerUp(1, onButton);
  Seconds(0.1);
  EXPECT_EQ(session->Director()->Chefs().size(), chefs + 1);
  EXPECT_EQ(Taps() - before, 0);

  // A drag across the kitchen that then rests: the camera pans, the kitchen hears nothing.
  const engine::Camera* camera = engine::Camera::Main(World());
  ASSERT_NE(camera, nullptr);
  const float cameraX = camera->GetTransform().Position().x;
  Input().QueueFingerDown(2, Centre());
  for (int i = 1; i <= 10; ++i) {
    Input().QueueFingerMove(2, Centre() + engine::Vec2(20.0f * i, 0));
    Seconds(1.0 / 60.0);
  }
  Seconds(3.0);
  EXPECT_NE(camera->GetTransform().Position().x, cameraX) << "the drag panned the camera";
  Input().QueueFingerUp(2, Centre() + engine::Vec2(200, 0));
  Seconds(0.1);
  EXPECT_EQ(Taps() - before, 0);
}

}  // namespace
