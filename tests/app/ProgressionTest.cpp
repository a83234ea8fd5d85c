// From one level to the next in one save, through the screens a player uses: the last
// purchase offers the next level, the button opens the reward screen, its continue saves and
// starts the next level with a fresh set of upgrades; the index survives a restart, and past
// the last template the levels wrap at higher prices.
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "content/StartupSettings.h"
#include "engine/core/NumberText.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "engine/storage/WholeFile.h"
#include "flow/StateManager.h"
#include "session/GameSession.h"
#include "simulation/director/Coordinator.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "truck/Truck.h"
#include "ui/UIManager.h"

namespace {

using content::UpgradeKind;

class ProgressionTest : public ::testing::Test {
 protected:
  void Start() {
    session.reset();  // the folder's lock goes with the old session
    std::string error;
    session = app::GameSession::Create(app::SessionOptions{3, folder.Path(), {}, -1}, &error);
    ASSERT_NE(session, nullptr) << error;
    RunSeconds(0.2);
  }
  void RunSeconds(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
      session->World().Step(engine::kFixedStep);
    }
  }
  flow::StateManager& State() { return *flow::StateManager::Instance(); }
  game_ui::InGameScreen& Screen() { return *game_ui::UIManager::Instance()->inGameScreenScript; }
  game_ui::LevelFinishedScreen& Reward() {
    return *game_ui::UIManager::Instance()->levelFinishedScreenScript;
  }
  // Buys what the level needs with plenty of coins, through the director's own rules; a
  // truck first takes its rear segment, whose counter and machine slot the upgrades need.
  void Finish() {
    simulation::Coordinator* d = session->Director();
    ASSERT_NE(d, nullptr);
    State().SetCoins(State().GetCoins() + 100000);
    if (auto* t = session->World().FindObjectOfType<truck::Truck>()) {
      ASSERT_TRUE(t->BuyTruckPart2(*t->markers[0]));
    }
    for (int round = 0; round < 20 && !State().GetHasFinished(); ++round) {
      for (UpgradeKind kind : content::kUpgradeKinds) {
        if (kind != UpgradeKind::Popularity) d->Buy(kind);
      }
    }
    ASSERT_TRUE(State().GetHasFinished());
    RunSeconds(0.1);
  }
  // The next-level button, the reward screen's count-up, its continue.
  void TakeNextLevel() {
    ASSERT_TRUE(Screen().IsNextLevelButtonShown());
    const int32_t coins = State().GetCoins();
    ASSERT_TRUE(Screen().nextLevelButton->Click());
    ASSERT_TRUE(Reward().isVisible);
    RunSeconds(3.0);
    EXPECT_EQ(Reward().coinCountScript->CurrentValue(), coins + 100);
    EXPECT_EQ(Reward().coinCountScript->coinText->text, engine::FormatNumber(coins + 100));
    ASSERT_TRUE(Reward().continueButton->Click());
    RunSeconds(0.2);
    EXPECT_FALSE(Reward().isVisible);
  }
  void ExpectFreshLevel(int32_t index, int32_t coins) {
    EXPECT_EQ(session->LevelIndex(), index);
    EXPECT_EQ(State().GetLevel(), index);
    EXPECT_EQ(State().State().upgradeLevels, content::StartLevels());
    EXPECT_FALSE(State().GetHasFinished());
    EXPECT_EQ(State().GetCoins(), coins);
    EXPECT_EQ(Screen().LevelLabel(), "Level " + std::to_string(index + 1));
    EXPECT_FALSE(Screen().IsNextLevelButtonShown());
    for (UpgradeKind kind : content::kUpgradeKinds) {
      EXPECT_NE(Screen().Button(kind)->moneyText->text, "Max") << content::Info(kind).name;
    }
  }

  testing_support::LogCapture log;
  testing_support::TempFolder folder;
  std::unique_ptr<app::GameSession> session;
};

TEST_F(ProgressionTest, AFinishedLevelLeadsToTheNextWhichARestartKeeps) {
  Start();
  EXPECT_EQ(session->LevelIndex(), 0);
  EXPECT_FALSE(Screen().IsNextLevelButtonShown());
  Finish();
  EXPECT_EQ(session->LevelIndex(), 0) << "finishing changes nothing else: play goes on";
  const int32_t carried = State().GetCoins();
  TakeNextLevel();
  ASSERT_EQ(session->TemplateIndex(), 1) << "the market stall";
  ExpectFreshLevel(1, carried + 100);
  EXPECT_EQ(session->Director()->Chefs().size(), 1u);

  Start();  // the application closed and opened again
  EXPECT_EQ(session->LevelIndex(), 1);
  EXPECT_EQ(State().GetLevel(), 1);
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(ProgressionTest, AFinishedLevelRestartedStillOffersTheNext) {
  Start();
  Finish();
  Start();
  EXPECT_EQ(session->LevelIndex(), 0);
  EXPECT_TRUE(Screen().IsNextLevelButtonShown());
}

TEST_F(ProgressionTest, OneSaveGoesFromTheFirstLevelToTheWrappedFirstAtHigherPrices) {
  Start();
  const int32_t firstChefPrice = session->Director()->CanBuy(UpgradeKind::Chef).price;
  for (int32_t level = 0; level < 3; ++level) {
    SCOPED_TRACE(level);
    Finish();
    const int32_t carried = State().GetCoins();
    TakeNextLevel();
    // The truck's start coins are given on its first entry, on top.
    const int32_t truckStart = level + 1 == 2 ? 200 : 0;
    ExpectFreshLevel(level + 1, carried + 100 + truckStart);
  }
  EXPECT_EQ(session->TemplateIndex(), 0) << "past the last template the list starts again";
  EXPECT_EQ(Screen().LevelLabel(), "Level 4");
  const int32_t wrapped = session->Director()->CanBuy(UpgradeKind::Chef).price;
  EXPECT_EQ(wrapped, content::WrappedPrice(firstChefPrice, 1, 0.25f));
  EXPECT_GT(wrapped, firstChefPrice);
  EXPECT_EQ(Screen().Button(UpgradeKind::Chef)->moneyText->text, engine::FormatNumber(wrapped));
  EXPECT_TRUE(std::filesystem::exists(folder / "gameExtras.json"));
}

TEST(WrappedPriceTest, EachRoundAddsTheStepRoundedUpAndNeverWraps) {
  struct Case {
    int32_t price, round;
    float step;
    int32_t expected;
  };
  for (const Case& c : {Case{40, 0, 0.25f, 40}, Case{40, 1, 0.25f, 50}, Case{45, 1, 0.25f, 57},
                        Case{40, 2, 0.25f, 60}, Case{0, 3, 0.25f, 0}, Case{40, 5, 0.0f, 40},
                        Case{2'000'000'000, 4, 0.25f, 2'147'483'647}}) {
    EXPECT_EQ(content::WrappedPrice(c.price, c.round, c.step), c.expected)
        << c.price << " in round " << c.round;
  }
}

}  // namespace
