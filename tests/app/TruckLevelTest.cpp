// The shipped truck level, played through a whole session: the first segment's slots are
// built on before the director sets up, the truck stands where its slots are, a tap on the
// front's buy control and on the rear offer grows it, and the camera follows.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/camera/Display.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Transform.h"
#include "flow/GameManager.h"
#include "flow/StateManager.h"
#include "session/GameSession.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "truck/TapControl.h"
#include "truck/Truck.h"

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr int32_t kTruckLevel = 2;

class TruckLevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    session =
        app::GameSession::Create(app::SessionOptions{5, folder.Path(), {}, kTruckLevel}, &error);
    ASSERT_NE(session, nullptr) << error;
    RunSeconds(0.1);
    Tap({270.0f, 700.0f});  // the start screen takes the first tap
    ASSERT_NE(Truck(), nullptr);
  }
  void RunSeconds(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
      session->World().Step(engine::kFixedStep);
    }
  }
  void Tap(Vec2 at) {
    auto& input = session->World().GetSystem<engine::InputSystem>();
    input.QueueFingerDown(0, at);
    input.QueueFingerUp(0, at);
    RunSeconds(2.0 / 60.0);
  }
  truck::Truck* Truck() const { return session->World().FindObjectOfType<truck::Truck>(); }
  const engine::Camera& MainCamera() const { return *engine::Camera::Main(session->World()); }
  Vec2 ScreenOf(Vec3 point) const {
    const Vec3 screen = MainCamera().WorldToScreenPoint(point);
    return {screen.x, screen.y};
  }
  // Where a tap presses the control on `object`.
  Vec2 ControlOnScreen(const engine::GameObject& object) const {
    const auto* control = object.GetComponent<truck::TapControl>();
    EXPECT_NE(control, nullptr);
    return ScreenOf(control->GetTransform().TransformPoint(control->tapCenter));
  }
  static Vec3 At(const engine::Ref<engine::GameObject>& object) {
    return object->GetTransform().Position();
  }
  void ExpectOnScreen(Vec3 point, const char* what) const {
    const Vec3 screen = MainCamera().WorldToScreenPoint(point);
    EXPECT_GT(screen.z, 0.0f) << what;
    EXPECT_GT(screen.x, 0.0f) << what;
    EXPECT_LT(screen.x, 540.0f) << what;
    // Clear of the coin strip at the top and the upgrade buttons at the bottom.
    EXPECT_GT(screen.y, 0.28f * 960.0f) << what;
    EXPECT_LT(screen.y, 0.86f * 960.0f) << what;
  }

  testing_support::LogCapture log;
  testing_support::TempFolder folder;
  std::unique_ptr<app::GameSession> session;
};

TEST_F(TruckLevelTest, TheFirstSegmentCarriesItsCounterAndMachineWithTheControlsInView) {
  truck::Truck& t = *Truck();
  simulation::Coordinator& d = *session->Director();
  ASSERT_EQ(t.TruckParts().size(), 1u);
  ASSERT_EQ(d.Counters().size(), 1u);
  ASSERT_EQ(d.Machines().size(), 1u);
  EXPECT_EQ(d.Counters()[0]->GetTransform().Position(), Vec3(0, 0, -3));
  EXPECT_EQ(d.Machines()[0]->GetTransform().Position(), Vec3(0, 1, 3));
  // The segment's floor is where chefs, the take-order spot and the machine's line stand.
  const engine::GameObject* floor = nullptr;
  for (engine::Transform* child : t.TruckParts()[0]->GetTransform().Children()) {
    if (child->GetGameObject().Name() == "Floor") floor = &child->GetGameObject();
  }
  ASSERT_NE(floor, nullptr);
  const Vec3 centre = floor->GetTransform().Position();
  const Vec3 size = floor->GetTransform().LossyScale();
  EXPECT_NEAR(centre.y + size.y / 2, 1.0f, 1e-4f);
  for (const Vec3 spot : {Vec3(0, 1, -2.2f), Vec3(0, 1, 0), Vec3(0, 1, 0.25f), Vec3(0, 1, 3.5f)}) {
    EXPECT_LE(std::abs(spot.z - centre.z), size.z / 2) << spot.z;
  }
  ExpectOnScreen({0, 1.6f, -3}, "counter top");
  ExpectOnScreen({0, 2.2f, 3.5f}, "machine top");
  ExpectOnScreen({0, 0, -6.2f}, "the end of the line");
  ExpectOnScreen(t.truckBuyPart->GetTransform().TransformPoint(
                     t.truckBuyPart->GetComponent<truck::TapControl>()->tapCenter),
                 "buy control");
  ASSERT_EQ(t.markers.size(), 1u);
  ExpectOnScreen(t.markers[0]->GetTransform().TransformPoint(
                     t.markers[0]->GetGameObject().GetComponent<truck::TapControl>()->tapCenter),
                 "rear offer");
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(TruckLevelTest, TappingTheBuyControlAndTheOfferGrowsTheTruckAndTheCameraFollows) {
  RunSeconds(5.0);
  truck::Truck& t = *Truck();
  simulation::Coordinator& d = *session->Director();
  EXPECT_EQ(flow::StateManager::Instance()->GetCoins(), t.startCoinCount);
  const float cameraX = MainCamera().GetTransform().Position().x;
  EXPECT_FLOAT_EQ(cameraX, At(t.cameraFollowTarget).x);

  // Coins that do not cover a segment: the tap is refused, nothing changes.
  flow::StateManager::Instance()->SetCoins(t.upgradeTruckCost - 1);
  RunSeconds(0.1);
  Tap(ControlOnScreen(*t.truckBuyPart));
  EXPECT_EQ(t.TruckParts().size(), 1u);
  EXPECT_EQ(flow::StateManager::Instance()->GetCoins(), t.upgradeTruckCost - 1);
  flow::StateManager::Instance()->SetCoins(t.startCoinCount + t.upgradeTruckCost);
  RunSeconds(0.5);

  Tap(ControlOnScreen(*t.truckBuyPart));
  ASSERT_EQ(t.TruckParts().size(), 2u);
  EXPECT_EQ(At(t.TruckParts()[1]), Vec3(2, 0, 0));
  EXPECT_EQ(d.Counters().size(), 2u);
  EXPECT_EQ(d.Machines().size(), 2u);
  EXPECT_EQ(flow::StateManager::Instance()->GetCoins(), t.startCoinCount);
  EXPECT_FALSE(t.truckBuyPart->ActiveSelf());
  RunSeconds(0.5);
  EXPECT_EQ(At(t.truckFront), Vec3(4, 0, 0));
  EXPECT_TRUE(t.truckBuyPart->ActiveSelf());
  RunSeconds(1.0);  // 1 unit at the camera's 3 units per second
  EXPECT_FLOAT_EQ(MainCamera().GetTransform().Position().x, At(t.cameraFollowTarget).x);
  flow::StateManager::Instance()->SetCoins(t.upgradeTruckCost);
  RunSeconds(0.1);

  // The rear offer: a counter at once, and only a slot for a machine.
  Tap(ControlOnScreen(t.markers[0]->GetGameObject()));
  ASSERT_EQ(t.TruckParts().size(), 3u);
  EXPECT_EQ(At(t.TruckParts()[2]), Vec3(-2, 0, 0));
  EXPECT_FALSE(t.markers[0]->GetGameObject().ActiveSelf());
  EXPECT_EQ(d.Counters().size(), 3u);
  EXPECT_EQ(d.Machines().size(), 2u);
  EXPECT_EQ(d.machinePositions.size(), 3u);
  RunSeconds(1.0);
  EXPECT_EQ(At(t.truckFront), Vec3(4, 0, 0)) << "an offer leaves the front where it is";
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(TruckLevelTest, ARestartDuringAPurchasesPopKeepsTheCoinsAndTheSegments) {
  flow::StateManager& state = *flow::StateManager::Instance();
  state.SetCoins(1000);
  RunSeconds(0.1);
  Tap(ControlOnScreen(*Truck()->truckBuyPart));
  Tap(ControlOnScreen(Truck()->markers[0]->GetGameObject()));
  ASSERT_EQ(Truck()->TruckParts().size(), 3u);
  const int32_t coins = state.GetCoins();
  EXPECT_EQ(coins, 1000 - 2 * Truck()->upgradeTruckCost);
  RunSeconds(0.2);
  flow::GameManager::Instance()->RestartLevel();
  RunSeconds(1.0);  // past the moment the old truck's front would have moved
  ASSERT_NE(Truck(), nullptr);
  EXPECT_EQ(state.GetCoins(), coins) << "no second start grant, no reset";
  ASSERT_EQ(Truck()->TruckParts().size(), 3u);
  EXPECT_EQ(At(Truck()->TruckParts()[1]), Vec3(2, 0, 0));
  EXPECT_EQ(At(Truck()->TruckParts()[2]), Vec3(-2, 0, 0));
  EXPECT_EQ(At(Truck()->truckFront), Vec3(4, 0, 0));
  EXPECT_FALSE(Truck()->markers[0]->GetGameObject().ActiveSelf());
  EXPECT_EQ(session->Director()->Counters().size(), 3u);
  EXPECT_EQ(session->Director()->Machines().size(), 2u);

  // The application closed and opened again: the same truck from the files.
  session.reset();
  std::string error;
  session =
      app::GameSession::Create(app::SessionOptions{5, folder.Path(), {}, kTruckLevel}, &error);
  ASSERT_NE(session, nullptr) << error;
  RunSeconds(0.2);
  EXPECT_EQ(Truck()->TruckParts().size(), 3u);
  EXPECT_EQ(flow::StateManager::Instance()->GetCoins(), coins);
  EXPECT_TRUE(log.Errors().empty());
}

// The whole truck in view at its longest, on an upright phone and a wide window: every
// segment's corners, the cab, the counters and the start of their lines.
class TruckViewTest : public TruckLevelTest, public testing::WithParamInterface<Vec2> {};

TEST_P(TruckViewTest, TheLongestTruckStaysInTheCamerasView) {
  const Vec2 screen = GetParam();
  session->World().GetSystem<engine::Display>().SetSize(screen);
  flow::StateManager::Instance()->SetCoins(100000);
  RunSeconds(0.1);
  truck::Truck& t = *Truck();
  ASSERT_TRUE(t.BuyTruckPart2(*t.markers[0]));
  while (!t.Full()) {
    RunSeconds(0.6);
    ASSERT_TRUE(t.BuyTruckPart());
  }
  RunSeconds(6.0);  // the camera glides to its new rest
  const bool upright = screen.y > screen.x;
  const auto expectInView = [&](Vec3 point, const std::string& what) {
    const Vec3 at = MainCamera().WorldToScreenPoint(point);
    EXPECT_GT(at.z, 0.0f) << what;
    EXPECT_GT(at.x, 0.0f) << what;
    // Wide: the buttons take the right-hand column.
    EXPECT_LT(at.x, upright ? screen.x : screen.x * 0.62f) << what;
    // Clear of the top strip and, upright, of the buttons at the bottom.
    EXPECT_GT(at.y, (upright ? 0.3f : 0.02f) * screen.y) << what;
    EXPECT_LT(at.y, 0.9f * screen.y) << what;
  };
  const auto expectTruckInView = [&](const truck::Truck& shown) {
    ASSERT_EQ(shown.TruckParts().size(), static_cast<size_t>(shown.maxSegments));
    for (const auto& part : shown.TruckParts()) {
      const float x = At(part).x;
      for (float dx : {-1.0f, 1.0f}) {
        expectInView({x + dx, 0.0f, -3.0f}, "segment at " + std::to_string(x) + " street side");
        expectInView({x + dx, 3.9f, 3.5f}, "segment at " + std::to_string(x) + " back roof");
      }
      expectInView({x, 0.0f, -4.6f}, "the start of the line at " + std::to_string(x));
    }
    expectInView(At(shown.truckFront) + Vec3(1, 3, 0), "the cab");
    EXPECT_FALSE(shown.truckBuyPart->ActiveInHierarchy()) << "a full truck sells no more";
  };
  expectTruckInView(t);
  // Rebuilt from the save, it is in view at once, not after a glide.
  flow::GameManager::Instance()->RestartLevel();
  RunSeconds(0.2);
  ASSERT_NE(Truck(), nullptr);
  expectTruckInView(*Truck());
  EXPECT_TRUE(log.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Shapes, TruckViewTest, testing::Values(Vec2(540, 960), Vec2(1280, 720), Vec2(1000, 700)),
                         [](const auto& info) {
                           return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                  std::to_string(static_cast<int>(info.param.y));
                         });

}  // namespace
