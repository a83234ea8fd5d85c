// gameExtras.json: the truck's record per level index, written through atomically and read
// with the record's care. Broken or hostile files start from no extras with one short line at
// most, never lose the player's bytes, and never touch gameStore.json.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "flow/ExtrasStore.h"
#include "flow/FlowFixture.h"

namespace {

using flow::ExtrasStore;
using truck::TruckRecord;

// Checks what the store writes to and reads from its file in the fixture's temporary folder. A
// test changes a value through a setter and compares the file's bytes at once, then adds a second
// store on the same folder, which has to find everything in the file as after a restart. The
// parameterised tests put a damaged file in place first and follow what becomes of it. Trucks
// belong to the level set by SetCurrentLevel, so that call comes before the truck of a particular
// level is read or written.
class ExtrasStoreTest : public flow_test::FlowFixture {
 protected:
  std::filesystem::path File() const { return folder / ExtrasStore::kFileName; }
  ExtrasStore& Add() {
    return world.CreateObject("Extras").AddComponent<ExtrasStore>(folder.Path());
  }
};

TEST_F(ExtrasStoreTest, EachLevelKeepsItsOwnTruckAndTheFileSaysSoAtOnce) {
  ExtrasStore& store = Add();
  EXPECT_EQ(store.GetTruck(), TruckRecord()) << "no file: nothing bought";
  EXPECT_FALSE(std::filesystem::exists(File())) << "nothing written before a change";
  store.SetCurrentLevel(2);
  store.SetTruck({true, {TruckRecord::kFront, 0}});
  // The exact text is compared, so key order and spacing are part of the check; kFront is stored
  // as -1.
  EXPECT_EQ(engine::ReadWholeFile(File()).Value(),
            R"({"levels":{"2":{"truckStartCoinsGiven":true,"truckSegments":[-1,0]}}})");
  store.SetCurrentLevel(5);
  EXPECT_EQ(store.GetTruck(), TruckRecord()) << "a repeat of the level is a truck of its own";

  ExtrasStore& again = Add();
  again.SetCurrentLevel(2);
  EXPECT_EQ(again.GetTruck(), (TruckRecord{true, {TruckRecord::kFront, 0}}));
  EXPECT_TRUE(log.Errors().empty());
}

// What becomes of a damaged file. KeptAside: it ends up under the .bad name and its old place is
// empty. LoadsAndKeepsACopy: the usable parts are read, the file stays and a copy goes to .bad.
enum class Outcome { KeptAside, LoadsAndKeepsACopy };

// One damaged file and what the store must make of it. The name becomes the test's name, so it has
// to be unique and made of letters and digits; says is a piece of the one line logged.
struct HostileCase {
  const char* name;
  std::function<std::string(const std::filesystem::path&)> make;  // the bytes to keep
  Outcome outcome;
  const char* says;
  TruckRecord level2;  // what level 2 reads afterwards
};

// The temporary stream closes at the end of its statement, so the bytes are in the file before the
// caller adds a store. Binary mode keeps them unchanged on every platform.
std::string Put(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
  return bytes;
}

const HostileCase kCases[] = {
    {"NotJson", [](const auto& f) { return Put(f, "{\"levels\":"); }, Outcome::KeptAside,
     "could not be loaded", {}},
    {"Empty", [](const auto& f) { return Put(f, ""); }, Outcome::KeptAside, "the file is empty", {}},
    {"AnArray", [](const auto& f) { return Put(f, "[1,2]"); }, Outcome::KeptAside,
     "not an object", {}},
    {"TwoMegabytes",
     [](const auto& f) { return Put(f, "{\"levels\":{}" + std::string(2 << 20, ' ') + "}"); },
     Outcome::KeptAside, "larger than", {}},
    {"AFifo",
     [](const auto& f) {
       // Opening a fifo for reading can wait for ever for a writer, so the store has to look at
       // the kind of file first. There are no bytes to keep, hence the empty string.
       EXPECT_EQ(::mkfifo(f.c_str(), 0600), 0);
       return std::string();
     },
     Outcome::KeptAside, "not a regular file", {}},
    {"ABadEntryBesideAGoodOne",
     [](const auto& f) {
       // Level 1 is broken and level 2 sound: the bad entry must not cost the good one.
       return Put(f, R"({"levels":{"1":{"truckSegments":"lots"},)"
                     R"("2":{"truckStartCoinsGiven":true,"truckSegments":[0]}}})");
     },
     Outcome::LoadsAndKeepsACopy, "level 1 \"truckSegments\" must be a list", {true, {0}}},
    {"ASegmentBelowTheFront",
     [](const auto& f) { return Put(f, R"({"levels":{"2":{"truckSegments":[-1,-7]}}})"); },
     Outcome::LoadsAndKeepsACopy, "holds -7", {}},
    {"ANegativeLevel",
     [](const auto& f) { return Put(f, R"({"levels":{"-3":{}}})"); },
     Outcome::LoadsAndKeepsACopy, "level \"-3\" is not a level index", {}},
    {"TooManySegments",
     [](const auto& f) {
       std::string list = "[-1";
       // With the first -1 this makes 301 entries, past the limit of 256, and the whole list is
       // dropped rather than cut short.
       for (int i = 0; i < 300; ++i) list += ",-1";
       return Put(f, R"({"levels":{"2":{"truckSegments":)" + list + "]}}}");
     },
     Outcome::LoadsAndKeepsACopy, "at most 256 segments", {}},
    {"AClockBefore1970BesideATruck",
     [](const auto& f) {
       return Put(f, R"({"levels":{"2":{"truckSegments":[0]}},"away":{"lastSeen":-5}})");
     },
     Outcome::LoadsAndKeepsACopy, "\"lastSeen\" must be whole seconds since 1970, got -5",
     {false, {0}}},
    {"PendingCoinsPastTheBalancesRange",
     [](const auto& f) { return Put(f, R"({"away":{"lastSeen":100,"pendingCoins":3000000000}})"); },
     Outcome::LoadsAndKeepsACopy, "\"pendingCoins\" must be a whole number of coins", {}},
    {"AwayNotAnObject",
     [](const auto& f) { return Put(f, R"({"away":[1]})"); },
     Outcome::LoadsAndKeepsACopy, "\"away\" must be an object", {}},
    {"AVolumeAboveFullBesideATruck",
     [](const auto& f) {
       // The bad volume is in another section, so level 2's truck must survive it.
       return Put(f, R"({"levels":{"2":{"truckSegments":[0]}},"settings":{"musicVolume":3}})");
     },
     Outcome::LoadsAndKeepsACopy, "\"musicVolume\" must be a number from 0 to 1, got 3",
     {false, {0}}},
    {"ReducedMotionAsText",
     [](const auto& f) { return Put(f, R"({"settings":{"reducedMotion":"yes"}})"); },
     Outcome::LoadsAndKeepsACopy, "\"reducedMotion\" must be true or false", {}},
};

class HostileExtrasTest : public ExtrasStoreTest,
                          public testing::WithParamInterface<HostileCase> {};

TEST_P(HostileExtrasTest, StartsWithOneLineAndKeepsThePlayersBytes) {
  const HostileCase& c = GetParam();
#ifdef __EMSCRIPTEN__
  if (std::string(c.name) == "AFifo") GTEST_SKIP() << "node's file system under wasm has no fifos";
#endif
  // Written so that the test can show at the end that the progress file came through unchanged.
  WriteSave(R"({"coins":12})");
  // Has to come before Add, since the store must find the damaged file when it loads.
  const std::string original = c.make(File());
  ExtrasStore& store = Add();
  store.SetCurrentLevel(2);
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find(c.says), std::string::npos) << log.Errors()[0];
  EXPECT_NE(log.Errors()[0].find("gameExtras.json"), std::string::npos) << "names the file";
  EXPECT_EQ(store.GetTruck(), c.level2);
  const std::filesystem::path kept = folder / "gameExtras.json.bad";
  // symlink_status looks at the entry itself without opening it or following a link, so the check
  // also works for the fifo.
  ASSERT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(kept)));
  // Empty for the fifo, where reading would block, and for the empty file, where there is nothing
  // to compare.
  if (!original.empty()) {
    EXPECT_EQ(engine::ReadWholeFile(kept).Value(), original);
  }
  // The original place is still filled only if the file was usable in part; one kept aside has
  // left it.
  EXPECT_EQ(std::filesystem::exists(File()), c.outcome == Outcome::LoadsAndKeepsACopy);
  EXPECT_EQ(ReadSave(), R"({"coins":12})") << "the progress record is not touched";
  // The next change writes a whole, clean file.
  store.SetTruck({true, {}});
  // The 11 characters are the opening of a new record, so the write also works when the old file
  // has been moved away.
  EXPECT_EQ(engine::ReadWholeFile(File()).Value().substr(0, 11), R"({"levels":{)");
}

INSTANTIATE_TEST_SUITE_P(Files, HostileExtrasTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The wall clock and the coins waiting to be collected go beside the trucks and come back as
// they were; a store without them writes no "away" at all (the file above, byte for byte).
TEST_F(ExtrasStoreTest, TheAwayRecordIsWrittenThroughAndReadBack) {
  ExtrasStore& store = Add();
  EXPECT_EQ(store.GetAway(), flow::AwayRecord());
  // Written before any truck exists; the truck saved next must not drop it, and the file below
  // holds both.
  store.SetAway({1767000000, 120});
  store.SetCurrentLevel(2);
  store.SetTruck({true, {0}});
  EXPECT_EQ(engine::ReadWholeFile(File()).Value(),
            R"({"levels":{"2":{"truckStartCoinsGiven":true,"truckSegments":[0]}},)"
            R"("away":{"lastSeen":1767000000,"pendingCoins":120}})");
  ExtrasStore& again = Add();
  EXPECT_EQ(again.GetAway(), (flow::AwayRecord{1767000000, 120}));
  EXPECT_TRUE(log.Errors().empty());
}

// The volumes and reduced motion come back as set, on the volume's step grid; defaults are
// left out of the file.
TEST_F(ExtrasStoreTest, TheSettingsAreWrittenThroughAndReadBack) {
  ExtrasStore& store = Add();
  // Three steps down from full give 0.7. The value is compared exactly after reading, so the
  // stored decimal has to lead back to the same float.
  store.SetSettings({flow::StepVolume(1.0f, -3), 0.0f, true});
  EXPECT_EQ(engine::ReadWholeFile(File()).Value(),
            R"({"levels":{},"settings":{"musicVolume":0.7,"effectsVolume":0.0,"reducedMotion":true}})");
  ExtrasStore& again = Add();
  EXPECT_EQ(again.GetSettings(), (flow::PlayerSettings{0.7f, 0.0f, true}));
  // Going back to the defaults removes the whole settings section instead of writing default
  // values.
  again.SetSettings({});
  EXPECT_EQ(engine::ReadWholeFile(File()).Value(), R"({"levels":{}})");
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(ExtrasStoreTest, AFailedWriteKeepsTheRecordInMemoryWithOneLineAndTheNextChangeTriesAgain) {
  ExtrasStore& store = Add();
  bool failing = true;
  // The hook returns the error number a step should fail with, or 0 to let it proceed. It holds
  // failing by reference, so clearing the flag later repairs the disk for the same store.
  store.SetWriteFaultHook([&failing](engine::WriteStep step) {
    return failing && step == engine::WriteStep::WriteBytes ? ENOSPC : 0;
  });
  store.SetTruck({true, {}});
  store.SetTruck({true, {TruckRecord::kFront}});
  // Two writes failed but only one line is logged, so a full disk does not flood the log with
  // every change.
  EXPECT_EQ(log.Errors().size(), 1u);
  EXPECT_EQ(store.GetTruck(), (TruckRecord{true, {TruckRecord::kFront}}));
  EXPECT_FALSE(std::filesystem::exists(File()));
  failing = false;
  // No level was set, so the truck is filed under level 0.
  store.SetTruck({true, {TruckRecord::kFront, 0}});
  EXPECT_EQ(engine::ReadWholeFile(File()).Value(),
            R"({"levels":{"0":{"truckStartCoinsGiven":true,"truckSegments":[-1,0]}}})");
}

}  // namespace
