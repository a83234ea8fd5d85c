// Killing the game in the middle of a save: whenever the process dies, the file on disk is a
// whole record, the one before or the one being written.
#include <csignal>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "engine/core/Random.h"
#include "engine/storage/Json.h"
#include "engine/storage/WholeFile.h"
#include "flow/GameStateJson.h"
#include "flow/StateManager.h"
#include "support/TempFolder.h"

namespace {

void SleepMicroseconds(long us) {
  timespec wait{us / 1000000, (us % 1000000) * 1000};
  while (nanosleep(&wait, &wait) != 0) {
  }
}

// The child: the game's own setter path, in a loop, until it is killed.
[[noreturn]] void WriteForever(const std::filesystem::path& folder) {
  ::alarm(10);  // never outlive a parent that failed before its kill
  engine::SetLogSink([](const engine::LogLine&) {});
  engine::World world;
  auto& state = world.CreateObject("StateManager").AddComponent<flow::StateManager>(folder);
  for (int32_t coins = 1;; ++coins) state.SetCoins(coins);
}

TEST(SaveKillTest, TheFileAlwaysHoldsAWholeRecordWhenKilledMidWrite) {
  testing_support::TempFolder folder;
  const std::filesystem::path file = folder / flow::StateManager::kFileName;
  engine::Random random(7);
  int32_t lastCoins = 0;
  for (int kill = 0; kill < 50; ++kill) {
    SCOPED_TRACE(kill);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) WriteForever(folder.Path());
    SleepMicroseconds(random.Range(500, 4000));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    const auto text = engine::ReadWholeFile(file);
    if (text.Error() == engine::StorageError::NotFound && lastCoins == 0) continue;  // too early
    ASSERT_TRUE(text.Ok()) << text.Message();
    const auto parsed = engine::ParseJson(text.Value(), "gameStore.json");
    ASSERT_TRUE(parsed.Ok()) << parsed.Message();
    int badKeys = 0;
    const flow::GameState state = flow::GameStateFromJson(
        parsed.Value(), [&](std::string_view, const std::string&) { ++badKeys; });
    EXPECT_EQ(badKeys, 0);
    EXPECT_EQ(text.Value(), flow::SerializeGameState(state));
    EXPECT_GE(state.coins, 1);
    lastCoins = state.coins;
  }
  EXPECT_GT(lastCoins, 0);
}

}  // namespace
