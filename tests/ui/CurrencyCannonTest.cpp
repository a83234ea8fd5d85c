// The coin cannon and its coins: where a shot starts and ends, the spread drawn from the
// world's generator, cancelling, and a coin's flight and life.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectLayout.h"
#include "support/WorldFixture.h"
#include "ui/Currency.h"
#include "ui/CurrencyCannon.h"
#include "ui/ScreenLayout.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using game_ui::Currency;
using game_ui::CurrencyCannon;

// A cannon over a whole canvas, its spawner below the centre and its target near the top.
class CurrencyCannonTest : public testing_support::WorldFixture {
 protected:
  CurrencyCannonTest() {
    engine::GameObject& canvasObject = world.CreateObject("Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    engine::Transform& canvas = canvasObject.GetTransform();
    engine::RectLayout& rect = game_ui::layout::AddFill(canvas, "Cannon");
    engine::RectLayout& spawner =
        game_ui::layout::AddRect(canvas, "Spawner", Vec2(0.5f), Vec2(0.5f), Vec2(0, -60), Vec2(10));
    engine::RectLayout& target = game_ui::layout::AddRect(canvas, "Target", Vec2(0.5f, 1),
                                                          Vec2(0.5f), Vec2(-150, -300), Vec2(80));
    cannon = &rect.GetGameObject().AddComponent<CurrencyCannon>();
    cannon->currencyPrefab = Currency::MakePrefab(64.0f);
    cannon->minSpawnRadius = 100.0f;
    cannon->maxSpawnRadius = 300.0f;
    cannon->spawner = spawner.GetGameObject();
    cannon->target = target.GetGameObject();
  }
  std::vector<Currency*> Coins() const {
    std::vector<Currency*> coins;
    for (engine::Transform* child : cannon->GetTransform().Children()) {
      if (child->GetGameObject().IsBeingDestroyed()) continue;
      coins.push_back(child->GetGameObject().GetComponent<Currency>());
    }
    return coins;
  }
  static Vec2 Anchored(const Currency& coin) {
    return coin.GetGameObject().GetComponent<engine::RectLayout>()->anchoredPosition;
  }

  CurrencyCannon* cannon = nullptr;
};

TEST_F(CurrencyCannonTest, AShotRunsFromTheSpawnerToTheTargetInCanvasUnits) {
  cannon->Spawn(10, 1.0f);
  // The canvas is 1080 x 1920 units at the default 540 x 960 display.
  EXPECT_NEAR(cannon->StartPosition().x, 0.0f, 1e-3f);
  EXPECT_NEAR(cannon->StartPosition().y, -60.0f, 1e-3f);
  EXPECT_NEAR(cannon->TargetPosition().x, -150.0f, 1e-3f);
  EXPECT_NEAR(cannon->TargetPosition().y, 960.0f - 300.0f, 1e-3f);
  EXPECT_FLOAT_EQ(cannon->SpawnRatePerSecond(), 10.0f);

  // Moving the anchors later does not bend this shot.
  cannon->spawner->GetComponent<engine::RectLayout>()->anchoredPosition = Vec2(500, 500);
  RunSeconds(0.11);
  const std::vector<Currency*> coins = Coins();
  ASSERT_EQ(coins.size(), 1u);
  EXPECT_NEAR(coins[0]->StartPosition().y, -60.0f, 1e-3f);
  EXPECT_NEAR(coins[0]->EndPosition().x, -150.0f, 1e-3f);
  EXPECT_NEAR(coins[0]->EndPosition().y, 660.0f, 1e-3f);
}

TEST_F(CurrencyCannonTest, EachCoinDrawsItsDirectionThenItsDistance) {
  cannon->Spawn(1, 1.0f / 60.0f);
  engine::Random expected = world.GetRandom();  // the generator as the coin will find it
  RunFrames(1);
  const std::vector<Currency*> coins = Coins();
  ASSERT_EQ(coins.size(), 1u);
  const Vec2 point = expected.InsideUnitCircle();
  const float distance = expected.Range(100.0f, 300.0f);
  const Vec3 shift = coins[0]->ShiftPosition() - coins[0]->StartPosition();
  const Vec2 direction = point / glm::length(point);
  EXPECT_NEAR(shift.x, direction.x * distance, 1e-3f);
  EXPECT_NEAR(shift.y, direction.y * distance, 1e-3f);
  EXPECT_EQ(shift.z, 0.0f);
}

TEST_F(CurrencyCannonTest, ReleasesAreClampedAndSpreadOverTheShot) {
  struct Case {
    int ammunition;
    int expected;
  };
  for (const Case& c :
       {Case{-3, 0}, Case{0, 0}, Case{7, 7}, Case{50, 50}, Case{51, 50}, Case{1000, 50}}) {
    cannon->Cancel();
    RunFrames(1);
    cannon->Spawn(c.ammunition, 0.5f);
    RunSeconds(0.25);
    const int halfway = static_cast<int>(Coins().size());
    EXPECT_NEAR(halfway, c.expected / 2, 1) << c.ammunition;
    RunSeconds(0.3);
    EXPECT_EQ(static_cast<int>(Coins().size()), c.expected) << c.ammunition;
    EXPECT_EQ(cannon->RemainingAmmunition(), 0);
    EXPECT_TRUE(cannon->HasStarted()) << "it stays fired, idle, until the next shot";
  }
}

TEST_F(CurrencyCannonTest, CancelRemovesEveryCoinAtOnceAndTheNextShotStartsClean) {
  cannon->Spawn(40, 1.0f);
  RunSeconds(0.5);
  ASSERT_GE(Coins().size(), 19u);
  cannon->Cancel();
  EXPECT_TRUE(Coins().empty());
  EXPECT_FALSE(cannon->HasStarted());
  EXPECT_EQ(cannon->RemainingAmmunition(), 0);
  EXPECT_EQ(cannon->SpawnCounter(), 0.0f);
  RunSeconds(1.0);
  EXPECT_TRUE(cannon->GetTransform().Children().empty());

  cannon->Spawn(4, 1.0f);
  RunSeconds(0.26);
  EXPECT_EQ(Coins().size(), 1u) << "nothing of the cancelled shot carries over";
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(CurrencyCannonTest, EqualRadiusEndsSpreadEveryCoinTheSameDistance) {
  for (float radius : {150.0f, 0.0f}) {
    cannon->Cancel();
    cannon->minSpawnRadius = cannon->maxSpawnRadius = radius;
    cannon->Spawn(20, 0.2f);
    RunSeconds(0.25);
    const std::vector<Currency*> coins = Coins();
    ASSERT_EQ(coins.size(), 20u);
    for (const Currency* coin : coins) {
      EXPECT_NEAR(glm::length(coin->ShiftPosition() - coin->StartPosition()), radius, 1e-2f);
    }
  }
  // With no spread the coins wait at the spawn point through the spread time.
  RunSeconds(0.5);
  for (const Currency* coin : Coins()) {
    EXPECT_NEAR(Anchored(*coin).x, 0.0f, 1e-3f);
    EXPECT_NEAR(Anchored(*coin).y, -60.0f, 1e-3f);
  }
}

// A lone coin under a plain parent: its two phases and its end.
class CurrencyTest : public testing_support::WorldFixture {};

TEST_F(CurrencyTest, SpreadsThenFliesAndIsGoneAfterItsLife) {
  engine::GameObject& parent = world.CreateObject("Parent");
  const engine::Prefab prefab = Currency::MakePrefab(64.0f);
  engine::GameObject* object = world.Instantiate(prefab, &parent.GetTransform());
  ASSERT_NE(object, nullptr);
  auto* coin = object->GetComponent<Currency>();
  coin->Setup(Vec3(10, 20, 0), Vec3(100, 0, 0), Vec3(0, 500, 0));
  EXPECT_EQ(coin->ShiftPosition(), Vec3(110, 20, 0));
  EXPECT_EQ(coin->EndPosition(), Vec3(10, 520, 0));
  const engine::Ref<engine::GameObject> ref = *object;

  // The coin frees itself in the frame whose update passes its life.
  int frames = 0;
  Vec2 last(0.0f);
  while (frames < 200) {
    RunFrames(1);
    ++frames;
    if (!ref.Exists()) break;
    last = ref->GetComponent<engine::RectLayout>()->anchoredPosition;
    if (frames == 30) {  // ease-out at half the spread
      EXPECT_NEAR(last.x, 10.0f + 100.0f * 0.75f, 0.5f);
    }
    if (frames == 60 + 18) {  // and at half the pull
      EXPECT_NEAR(last.x, 110.0f - 100.0f * 0.75f, 0.5f);
      EXPECT_NEAR(last.y, 20.0f + 500.0f * 0.75f, 1.0f);
    }
  }
  // 1.6 s at 60 Hz is 96 frames; the float sum of the deltas may land a frame later.
  EXPECT_GE(frames, 96);
  EXPECT_LE(frames, 97);
  EXPECT_NEAR(last.x, 10.0f, 1.0f);
  EXPECT_NEAR(last.y, 520.0f, 1.0f);
}

}  // namespace
