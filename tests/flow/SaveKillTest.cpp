// Killing the game in the middle of a save: whenever the process dies, the file on disk is the
// record of the last save that completed or of the one being written, byte for byte.
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/storage/WholeFile.h"
#include "flow/GameState.h"
#include "flow/GameStateJson.h"
#include "flow/StateManager.h"
#include "support/TempFolder.h"

namespace {

void SleepMicroseconds(long us) {
  timespec wait{us / 1000000, (us % 1000000) * 1000};
  while (nanosleep(&wait, &wait) != 0) {
  }
}

// The child: the game's own setter path, one coin more per save, reporting each save that
// completed (the coins it wrote) over the pipe, until it is killed.
[[noreturn]] void SaveForever(const std::filesystem::path& folder, int report) {
  ::alarm(10);  // never outlive a parent that failed before its kill
  engine::SetLogSink([](const engine::LogLine&) {});
  engine::World world;
  auto& state = world.CreateObject("StateManager").AddComponent<flow::StateManager>(folder);
  for (int32_t coins = state.GetCoins() + 1;; ++coins) {
    state.SetCoins(coins);
    if (::write(report, &coins, sizeof coins) != sizeof coins) ::_exit(3);
  }
}

// Reads the reports that are there (waiting up to `ms` for the first); the last coins, if any.
std::optional<int32_t> LastReport(int fd, int ms) {
  std::optional<int32_t> last;
  pollfd poll{fd, POLLIN, 0};
  while (::poll(&poll, 1, last ? 0 : ms) > 0 && (poll.revents & POLLIN) != 0) {
    int32_t coins = 0;
    if (::read(fd, &coins, sizeof coins) != sizeof coins) break;
    last = coins;
  }
  return last;
}

std::string RecordWithCoins(int32_t coins) {
  flow::GameState state;
  state.coins = coins;
  return flow::SerializeGameState(state);
}

TEST(SaveKillTest, AfterAKillTheFileIsTheLastCompletedSaveOrTheNextWhole) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "needs fork and kill, which wasm lacks";
#endif
  testing_support::TempFolder folder;
  const std::filesystem::path file = folder / flow::StateManager::kFileName;
  engine::Random random(7);
  constexpr int kKills = 100;
  int killsAfterASave = 0;
  int caughtMidWrite = 0;  // the file already held the save not yet reported
  int32_t saves = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE(kill);
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipe[0]);
      SaveForever(folder.Path(), pipe[1]);
    }
    ::close(pipe[1]);
    // The kill lands only once a save has completed, at a random moment after it.
    const std::optional<int32_t> first = LastReport(pipe[0], 5000);
    ASSERT_TRUE(first.has_value()) << "the child never completed a save";
    SleepMicroseconds(random.Range(0, 3000));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    const int32_t completed = LastReport(pipe[0], 0).value_or(*first);
    ::close(pipe[0]);
    ++killsAfterASave;

    const auto text = engine::ReadWholeFile(file);
    ASSERT_TRUE(text.Ok()) << text.Message();
    if (text.Value() == RecordWithCoins(completed + 1)) {
      ++caughtMidWrite;
    } else {
      ASSERT_EQ(text.Value(), RecordWithCoins(completed)) << "neither the old nor the new record";
    }
    saves = completed;
  }
  EXPECT_EQ(killsAfterASave, kKills);
  EXPECT_GE(saves, kKills) << "every child completed a save before its kill";
  std::printf("%d kills after %d saves; %d caught between the rename and its report\n", kKills,
              saves, caughtMidWrite);
}

}  // namespace
