// Earnings while away, played through the real game with a wall clock the test sets: the
// "welcome back" popup says what the time away earned, closing it adds exactly that to the
// coins in gameStore.json, and the clock cannot be turned to pay more than the cap.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/NumberText.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "engine/storage/Json.h"
#include "engine/storage/WholeFile.h"
#include "flow/EarningRate.h"
#include "flow/GameManager.h"
#include "flow/OfflineEarnings.h"
#include "flow/StateManager.h"
#include "session/GameSession.h"
#include "simulation/director/DirectorStats.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "ui/UIManager.h"

namespace {

using flow::AwayTerms;

constexpr int64_t kStart = 1767000000;  // 2025-12-29
constexpr int64_t kHour = 3600;

class OfflineEarningsTest : public ::testing::Test {
 protected:
  // A game on the folder, up to its level; its wall clock is `clock`.
  void Start() {
    std::string error;
    session = app::GameSession::Create(app::SessionOptions{1, folder.Path(), {}, 0, &clock},
                                       &error);
    ASSERT_NE(session, nullptr) << error;
    Frames(10);
    ASSERT_NE(session->Director(), nullptr);
  }
  void Quit() { session.reset(); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) session->World().Step(engine::kFixedStep);
  }
  game_ui::WelcomeBackPopup& Popup() { return *game_ui::UIManager::Instance()->welcomeBackPopup; }
  // The coins as saved, read from the file's bytes; a new game's 0 before it is first written.
  int64_t SavedCoins() {
    if (!std::filesystem::exists(folder / "gameStore.json")) return 0;
    const auto bytes = engine::ReadWholeFile(folder / "gameStore.json");
    if (!bytes.Ok()) return -1;
    const auto json = engine::ParseJson(bytes.Value(), "gameStore.json");
    return json.Ok() ? json.Value().at("coins").get<int64_t>() : -1;
  }
  // Away `seconds` with the game closed: what the popup shows on the next start (0: none), and
  // that closing it adds exactly that to the saved coins.
  int32_t AwayClosed(int64_t seconds) {
    Quit();
    clock.Advance(seconds);
    Start();
    if (!Popup().IsShown()) return 0;
    const int32_t shown = Popup().Coins();
    EXPECT_EQ(Popup().AmountLabel(), "+" + engine::FormatNumber(shown));
    const int64_t before = SavedCoins();
    EXPECT_TRUE(Popup().collectButton->Click());
    EXPECT_FALSE(Popup().IsShown());
    EXPECT_EQ(SavedCoins(), before + shown) << "closing adds what was shown";
    return shown;
  }

  testing_support::LogCapture log;
  testing_support::TempFolder folder;
  engine::ManualWallClock clock{kStart};
  std::unique_ptr<app::GameSession> session;
};

TEST_F(OfflineEarningsTest, TheTimeAwayPaysItsShareUpToTheCapAndAClockTurnedBackPaysNothing) {
  Start();
  EXPECT_FALSE(Popup().IsShown()) << "a fresh save has no time away";
  const std::string extras = engine::ReadWholeFile(folder / "gameExtras.json").Value();
  EXPECT_NE(extras.find("\"lastSeen\":1767000000"), std::string::npos) << extras;

  const int32_t hour = AwayClosed(kHour);
  EXPECT_GT(hour, 0);
  const int32_t capped = AwayClosed(AwayTerms::kMostAwaySeconds);
  EXPECT_NEAR(capped, 8 * hour, 8) << "8 hours pay 8 times an hour, but for rounding";
  EXPECT_EQ(AwayClosed(24 * kHour), capped) << "a day pays the cap";
  EXPECT_EQ(AwayClosed(30), 0) << "less than a minute is no return";
  EXPECT_EQ(AwayClosed(-2 * kHour), 0) << "a clock set back pays nothing";
  EXPECT_EQ(AwayClosed(kHour), hour) << "and counts on from the time it was set to";
  EXPECT_EQ(AwayClosed(20 * 365 * 24 * kHour), capped) << "years forward pay the cap";
  EXPECT_EQ(AwayClosed(-20 * 365 * 24 * kHour), 0) << "and back again, nothing";
  EXPECT_TRUE(log.Errors().empty());
}

// The rate is the stall's own: a level left alone for ten minutes in the real game earns at the
// simulated rate, of which the time away pays the share.
TEST_F(OfflineEarningsTest, TheRateIsWhatTheStallEarnsOnItsOwn) {
  Start();
  const auto& stats = session->World().GetSystem<simulation::DirectorStats>();
  Frames(60 * 60);
  const int64_t after60 = stats.coinsEarned;
  Frames(600 * 60);
  const double played = static_cast<double>(stats.coinsEarned - after60) / 600.0;
  const flow::GameManager& game = *flow::GameManager::Instance();
  const double simulated = flow::SimulateEarningRate(game.LevelData()[0],
                                                     *flow::StateManager::Instance(), {});
  EXPECT_GT(played, 0.0);
  EXPECT_NEAR(simulated, played, played * 0.25);
  EXPECT_EQ(AwayClosed(kHour), flow::AwayCoins(simulated, kHour));
  EXPECT_EQ(flow::AwayCoins(simulated, kHour),
            static_cast<int32_t>(simulated * AwayTerms::kShare * kHour));
}

TEST_F(OfflineEarningsTest, AMinimisedGamePaysOnItsReturnAndAGlanceAwayDoesNot) {
  Start();
  session->SetSuspended(true);
  clock.Advance(30);
  session->SetSuspended(false);
  EXPECT_FALSE(Popup().IsShown());
  session->SetSuspended(true);
  clock.Advance(kHour);
  session->SetSuspended(false);
  ASSERT_TRUE(Popup().IsShown());
  const int32_t shown = Popup().Coins();
  EXPECT_GT(shown, 0);
  // Closing it flies the coins to the counter, which counts up to the new balance.
  const int64_t before = SavedCoins();
  EXPECT_TRUE(Popup().collectButton->Click());
  EXPECT_EQ(SavedCoins(), before + shown);
  EXPECT_TRUE(Popup().currencyCannon->HasStarted());
  Frames(120);
  const auto& screen = *game_ui::UIManager::Instance()->inGameScreenScript;
  EXPECT_EQ(screen.coinCountScript->CurrentValue(), flow::StateManager::Instance()->GetCoins());
}

// Quitting with the popup up loses nothing, and nothing is paid twice.
TEST_F(OfflineEarningsTest, CoinsShownButNotCollectedWaitForTheNextStart) {
  Start();
  Quit();
  clock.Advance(kHour);
  Start();
  ASSERT_TRUE(Popup().IsShown());
  const int32_t shown = Popup().Coins();
  const int64_t before = SavedCoins();
  EXPECT_EQ(AwayClosed(20), shown) << "still there, and 20 s add nothing";
  EXPECT_EQ(SavedCoins(), before + shown);
  EXPECT_EQ(AwayClosed(20), 0);
}

// Headless runs have no wall clock: nothing is noted, nothing paid, whatever the file says.
TEST_F(OfflineEarningsTest, WithoutAWallClockNothingIsNotedOrPaid) {
  ASSERT_TRUE(engine::WriteFileAtomic(folder / "gameExtras.json",
                                      R"({"levels":{},"away":{"lastSeen":5,"pendingCoins":0}})")
                  .Ok());
  std::string error;
  session = app::GameSession::Create(app::SessionOptions{1, folder.Path(), {}, 0}, &error);
  ASSERT_NE(session, nullptr) << error;
  Frames(60 * 60);
  EXPECT_FALSE(Popup().IsShown());
  Quit();
  EXPECT_EQ(engine::ReadWholeFile(folder / "gameExtras.json").Value(),
            R"({"levels":{},"away":{"lastSeen":5,"pendingCoins":0}})");
}

}  // namespace
