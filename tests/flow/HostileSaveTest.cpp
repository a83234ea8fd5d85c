// Saved progress that is hostile or unlucky: every case starts the game with one short error
// line at most, keeps the player's bytes where they were the player's data, and never crashes
// or hangs (each case is its own test, under the test run's time limit).
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "flow/FlowFixture.h"

namespace {

using flow::GameState;
using flow::StateManager;

// Puts damaged, oversized or unreadable saves in place, lets a StateManager load them, and checks
// the log, the loaded state and what was kept as gameStore.json.bad. Each row of kCases makes one
// file and names its Outcome: it loads with no copy, it loads while a copy of the original is
// kept, or it is put aside and a new game begins. The parameterized test runs every row through
// the same steps, then saves once more to see that play goes on and the kept bytes stay. The
// object starts inactive in both tests, because activating it triggers the load and the read fault
// hook has to be set first.
enum class Outcome { Loads, LoadsAndKeepsACopy, KeptAside };

struct HostileCase {
  const char* name;
  // Puts the hostile file in place; returns the bytes the player must not lose ("" for none).
  std::function<std::string(const std::filesystem::path& save)> make;
  // Decides how the kept file is checked and, for KeptAside, that the state equals a fresh
  // GameState, which is why those rows need no check function.
  Outcome outcome;
  const char* says;  // in the one error line; nullptr: no error line at all
  // May be empty; the test looks before it calls.
  std::function<void(const GameState&)> check;
  // Gets the number of the read attempt, counted from 1, and returns the errno to fail it with, or
  // 0 to let it go ahead.
  StateManager::ReadFaultHook fault;
};

// Binary mode keeps the bytes exactly as given. The temporary stream closes at the end of its
// statement, so the file is complete before the bytes are returned for later comparison.
std::string Write(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
  return bytes;
}

const std::string kMax = std::to_string(std::numeric_limits<int32_t>::max());

const HostileCase kCases[] = {
    {"NestedAHundredThousandDeep",
     [](const auto& f) {
       // The brackets balance, so depth is the only thing to object to. At 200,010 bytes the file
       // is also smaller than the half-megabyte case that does load, so the size limit cannot be
       // what stops it.
       return Write(f, "{\"coins\":" + std::string(100'000, '[') + std::string(100'000, ']') + "}");
     },
     Outcome::KeptAside, "nested deeper than", nullptr, nullptr},
    {"AHundredMegabytes",
     [](const auto& f) { return Write(f, "{\"coins\":1" + std::string(100 << 20, ' ') + "}"); },
     Outcome::KeptAside, "larger than", nullptr, nullptr},
    {"AHalfMegabyteStringValue",
     [](const auto& f) { return Write(f, "{\"level\":1,\"coins\":\"" + std::string(500'000, 'x') + "\"}"); },
     Outcome::LoadsAndKeepsACopy, "\"coins\" must be a whole number",
     [](const GameState& s) { EXPECT_EQ(s.level, 1); }, nullptr},
    {"AFifo",
     [](const auto& f) {
       // Opening a fifo for reading normally blocks until a writer comes, and none ever does, so
       // the loader has to notice the file type first. There are no player bytes to keep, hence
       // the empty string.
       EXPECT_EQ(::mkfifo(f.c_str(), 0600), 0);
       return std::string();
     },
     Outcome::KeptAside, "not a regular file", nullptr, nullptr},
    {"ALinkToDevZero",
     [](const auto& f) {
       // /dev/zero has no end, so reading it to the end would never finish.
       std::filesystem::create_symlink("/dev/zero", f);
       return std::string();
     },
     Outcome::KeptAside, "not a regular file", nullptr, nullptr},
    {"LevelMinusOne",
     [](const auto& f) { return Write(f, R"({"level":-1,"coins":70})"); },
     Outcome::LoadsAndKeepsACopy, "\"level\" must be a whole number from 0",
     [](const GameState& s) {
       EXPECT_EQ(s.level, 0) << "a level the game can start";
       EXPECT_EQ(s.coins, 70);
     },
     nullptr},
    {"EveryLevelAtTheTopOfItsRange",
     [](const auto& f) {
       // The largest int32_t, 2147483647, still belongs to the valid range, so nothing is logged
       // and no copy is made.
       return Write(f, "{\"level\":" + kMax + ",\"chefLevel\":" + kMax + ",\"popularityLevel\":" +
                           kMax + ",\"machine2Level\":" + kMax + "}");
     },
     Outcome::Loads, nullptr,
     [](const GameState& s) {
       EXPECT_EQ(s.level, std::numeric_limits<int32_t>::max());
       EXPECT_EQ(s.upgradeLevels[content::UpgradeKind::Popularity],
                 std::numeric_limits<int32_t>::max());
     },
     nullptr},
    {"OneBadField",
     [](const auto& f) { return Write(f, R"({"level":1,"coins":"500","chefLevel":2})"); },
     Outcome::LoadsAndKeepsACopy, "\"coins\" must be a whole number",
     [](const GameState& s) {
       // Only the bad field falls back to 0; the good fields before and after it keep their
       // values.
       EXPECT_EQ(s.level, 1);
       EXPECT_EQ(s.coins, 0);
       EXPECT_EQ(s.upgradeLevels[content::UpgradeKind::Chef], 2);
     },
     nullptr},
    {"AFailedFirstRead",
     [](const auto& f) { return Write(f, R"({"level":1,"coins":300})"); }, Outcome::Loads,
     nullptr, [](const GameState& s) { EXPECT_EQ(s.coins, 300); },
     [](int attempt) { return attempt == 1 ? EIO : 0; }},
};

class HostileSaveTest : public flow_test::FlowFixture,
                        public testing::WithParamInterface<HostileCase> {};

TEST_P(HostileSaveTest, StartsWithOneShortLineAtMostAndKeepsThePlayersBytes) {
  const HostileCase& c = GetParam();
#ifdef __EMSCRIPTEN__
  if (std::string(c.name) == "AFifo" || std::string(c.name) == "ALinkToDevZero") {
    GTEST_SKIP() << "node's file system under wasm has no fifos and no /dev/zero to link to";
  }
#endif
  // The case writes its file before any StateManager exists, so the folder must be there already;
  // the call does nothing if it is.
  std::filesystem::create_directories(folder.Path());
  const std::string original = c.make(SavePath());

  auto& object = world.CreateObject("StateManager");
  // Added to an active object, the component would load at once and the hook would miss the first
  // read.
  object.SetActive(false);
  StateManager& state = object.AddComponent<StateManager>(folder.Path());
  state.SetReadFaultHook(c.fault);
  object.SetActive(true);

  if (c.says == nullptr) {
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front().substr(0, 300);
  } else {
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find(c.says), std::string::npos) << log.Errors()[0].substr(0, 300);
    // Keeps the save's content out of the log: quoting the half-megabyte value would go far past
    // this.
    EXPECT_LT(log.Errors()[0].size(), 500u);
  }
  if (c.check) c.check(state.State());
  const std::filesystem::path kept = folder / "gameStore.json.bad";
  switch (c.outcome) {
    case Outcome::Loads:
      // symlink_status looks at the entry itself without following a link, so even a dangling link
      // would be noticed.
      EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(kept)));
      break;
    case Outcome::LoadsAndKeepsACopy:
      // The limit is raised to 1 GiB so that the test can read back even the largest case, which
      // holds 104,857,600 spaces.
      EXPECT_EQ(engine::ReadWholeFile(kept, size_t{1} << 30).Value(), original);
      break;
    case Outcome::KeptAside:
      EXPECT_EQ(state.State(), GameState()) << "a new game";
      EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(kept)));
      // Empty for the fifo and the link: reading those back would hang the test itself, so their
      // presence is all that is checked.
      if (!original.empty()) {
        EXPECT_EQ(engine::ReadWholeFile(kept, size_t{1} << 30).Value(), original);
      }
      break;
  }
  // Play goes on and saves; what was kept stays as it was.
  state.SetCoins(9);
  // The comma rules out a longer number such as 90. Reading the save also shows that an ordinary
  // file now stands where the fifo or link was.
  EXPECT_NE(ReadSave().find("\"coins\":9,"), std::string::npos);
  // A Loads case has no copy to compare. For the others, this save must not replace the kept
  // original with the new record.
  if (c.outcome != Outcome::Loads && !original.empty()) {
    EXPECT_EQ(engine::ReadWholeFile(kept, size_t{1} << 30).Value(), original);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileSaveTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<HostileCase>& info) {
                           // The name becomes part of the test's name, so it must be unique and
                           // made of letters, digits or underscores.
                           return std::string(info.param.name);
                         });

TEST(HostileSaveReadTest, AReadThatNeverSucceedsKeepsTheFileAsideAndSaysSo) {
  testing_support::LogCapture log;
  testing_support::TempFolder folder;
  Write(folder / StateManager::kFileName, R"({"coins":12})");
  // Declared after the log and the folder so that it is destroyed before them.
  engine::World world;
  auto& object = world.CreateObject("StateManager");
  object.SetActive(false);
  StateManager& state = object.AddComponent<StateManager>(folder.Path());
  int attempts = 0;
  // Ignores the attempt number, unlike the AFailedFirstRead case, so every retry fails too.
  state.SetReadFaultHook([&](int) {
    ++attempts;
    return EIO;
  });
  object.SetActive(true);
  EXPECT_EQ(attempts, 3) << "tried again before judging the file";
  ASSERT_EQ(log.Errors().size(), 1u);
  // The message is the C library's: glibc and the web's libc word EIO differently.
  EXPECT_NE(log.Errors()[0].find(std::strerror(EIO)), std::string::npos) << log.Errors()[0];
  // The contents were never read successfully, yet they survive under the other name; the hook
  // belongs to the state manager and does not affect this read.
  EXPECT_EQ(engine::ReadWholeFile(folder / "gameStore.json.bad").Value(), R"({"coins":12})");
}

}  // namespace
