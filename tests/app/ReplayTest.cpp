// Replays of headless runs: a scripted run recorded to the data folder plays again to the same
// hash and purchases; a file that is cut short, broken, from another version or made with
// other content is refused with one line and exit 2; a run that differs names the first
// checkpoint that does; only the newest files are kept, and a replay that cannot be written
// leaves the game alone.
#include <algorithm>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/ContentLoader.h"
#include "engine/services/WallClock.h"
#include "engine/storage/Json.h"
#include "engine/storage/WholeFile.h"
#include "session/GameSession.h"
#include "session/HeadlessGame.h"
#include "session/ReplayClock.h"
#include "session/ReplayFile.h"
#include "session/ReplayRecorder.h"
#include "session/ReplayRun.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Drives recording and replay end to end through files on disk. A run plays on the `data` folder
// and leaves its recording under `data/replays`; `RunReplay` plays that recording again, and the
// tests compare the two JSON reports, the exit code and stderr. Scripts, reports and damaged
// copies go to `work`, apart from the folder being recorded. Helpers that return a value use
// EXPECT and may hand back an empty path, so check the path before going on. The suspend test
// steps a session by hand, and the format test goes through text alone.
std::vector<fs::path> ReplayFiles(const fs::path& dataFolder) {
  std::vector<fs::path> files;
  // With an error code the iterator becomes an empty range when the folder does not exist, so a
  // run that recorded nothing gives an empty list instead of an exception.
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(dataFolder / "replays", ignored)) {
    files.push_back(entry.path());
  }
  // Directory order is unspecified. Callers take the last path as the newest, which relies on file
  // names sorting in the order they were recorded.
  std::sort(files.begin(), files.end());
  return files;
}

// Text after the last newline is dropped: "a\nb" gives just "a".
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

// Gives each of the first `count` lines its newline back; `count` must not exceed the number of
// lines.
std::string Join(const std::vector<std::string>& lines, size_t count) {
  std::string text;
  for (size_t i = 0; i < count; ++i) text += lines[i] + "\n";
  return text;
}

class ReplayTest : public ::testing::Test {
 protected:
  // A short scripted run on a save with coins to spend; its replay file.
  fs::path Record(uint64_t frames = 360) {
    // Rewritten on each call, so repeated recordings in one test start from the same coins and
    // levels. EXPECT is used because ASSERT needs a function that returns void.
    EXPECT_TRUE(engine::WriteFileAtomic(data / "gameStore.json",
                                        R"({"level":0,"coins":500,"machineLevel":1})")
                    .Ok());
    // The two raw strings join into one JSON array: two purchases, a tap, then a hold.
    EXPECT_TRUE(engine::WriteFileAtomic(
                    work / "script.json",
                    R"([{"t":1,"do":"UpgradeIncome"},{"t":2,"do":"UpgradeMachine"},)"
                    R"({"t":2.5,"do":"tap"},{"t":3,"do":"hold","seconds":1.5}])")
                    .Ok());
    app::HeadlessGameOptions options;
    options.frames = frames;
    options.seed = 11;
    options.dataFolder = data.Path();
    options.tapRate = 0.5;
    options.scriptFile = work / "script.json";
    options.reportFile = work / "recorded.json";
    EXPECT_EQ(app::RunHeadlessGame(options), 0);
    const std::vector<fs::path> files = ReplayFiles(data.Path());
    // An empty path stands for "nothing recorded"; taking `back()` of an empty list would be
    // undefined.
    return files.empty() ? fs::path() : files.back();
  }
  // The exit code, and what went to stderr.
  std::pair<int, std::string> Replay(const fs::path& file, const fs::path& content = {}) {
    // Capture has to start before the run and is ended by GetCapturedStderr, so a second replay in
    // the same test can capture again.
    testing::internal::CaptureStderr();
    // An empty `content` leaves the choice of content folder to RunReplay. The report goes to the
    // same name each time, so it describes the latest replay that wrote one.
    const int rc = app::RunReplay(
        app::ReplayRunOptions{file, true, content, work / "replayed.json", false, {}});
    return {rc, testing::internal::GetCapturedStderr()};
  }
  nlohmann::ordered_json Report(const char* name) {
    return engine::ReadJsonFile(work / name).Value();
  }

  testing_support::LogCapture log;
  testing_support::TempFolder data;
  testing_support::TempFolder work;
};

TEST_F(ReplayTest, AScriptedRunReplaysToTheSameHashAndPurchases) {
  const fs::path file = Record();
  ASSERT_FALSE(file.empty());
  // Read between recording and replay, so the comparison at the end shows whether replaying
  // touched the player's save.
  const std::string saveAfterRun = engine::ReadWholeFile(data / "gameStore.json").Value();
  const auto [rc, err] = Replay(file);
  EXPECT_EQ(rc, 0) << err;
  const auto recorded = Report("recorded.json");
  const auto replayed = Report("replayed.json");
  // Without this, two runs that bought nothing would agree just as well and prove little.
  ASSERT_EQ(recorded["purchasesMade"], 2) << "the save's coins paid for both";
  EXPECT_EQ(replayed["stateHash"], recorded["stateHash"]);
  EXPECT_EQ(replayed["coins"], recorded["coins"]);
  EXPECT_EQ(replayed["frames"], 360);
  EXPECT_EQ(replayed["replay"]["purchasesRecorded"], 2);
  EXPECT_EQ(replayed["replay"]["purchasesReplayed"], 2);
  // 360 / 60 = 6 checkpoints, plus the one at the end.
  EXPECT_EQ(replayed["replay"]["checkpoints"], 7) << "every 60 steps, and the end";
  EXPECT_EQ(engine::ReadWholeFile(data / "gameStore.json").Value(), saveAfterRun);
}

TEST_F(ReplayTest, ARunThatReadTheCalendarReplaysWithTheSameReadings) {
  // Seen an hour ago: the start greets with the coins earned meanwhile, from the device's clock.
  const auto hourAgo = static_cast<long long>(std::time(nullptr)) - 3600;
  ASSERT_TRUE(engine::WriteFileAtomic(data / "gameStore.json", R"({"level":0,"coins":50})").Ok());
  ASSERT_TRUE(engine::WriteFileAtomic(data / "gameExtras.json",
                                      R"({"levels":{},"away":{"lastSeen":)" +
                                          std::to_string(hourAgo) + R"(,"pendingCoins":0}})")
                  .Ok());
  app::HeadlessGameOptions options;
  options.frames = 240;
  options.dataFolder = data.Path();
  // Lets the run read the device's time, which will have moved on by the time of the replay.
  options.wallClock = true;
  options.reportFile = work / "recorded.json";
  ASSERT_EQ(app::RunHeadlessGame(options), 0);
  const std::string extras = engine::ReadWholeFile(data / "gameExtras.json").Value();
  // Proves the clock reading had an effect on the run; if the coins stayed at 0, matching hashes
  // would say nothing about the clock.
  ASSERT_EQ(extras.find("\"pendingCoins\":0"), std::string::npos) << "greeted: " << extras;
  const fs::path file = ReplayFiles(data.Path()).back();
  EXPECT_NE(engine::ReadWholeFile(file).Value().find(R"(,"clock",)"), std::string::npos);

  const auto [rc, err] = Replay(file);
  EXPECT_EQ(rc, 0) << err;
  EXPECT_EQ(Report("replayed.json")["stateHash"], Report("recorded.json")["stateHash"]);
}

TEST_F(ReplayTest, AWindowLeftAndComingBackReplaysWithItsGreeting) {
  ASSERT_TRUE(engine::WriteFileAtomic(data / "gameStore.json", R"({"level":0,"coins":50})").Ok());
  engine::ManualWallClock device(1'800'000'000);
  // Wraps the device's clock; the session reads through it and the recorder listens to the same
  // object, so both see the same readings.
  app::RecordingClock clock(device);
  const app::SessionOptions options{3, data.Path(), {}, -1, &clock};
  std::string why;
  // Taken before the session is created, so the recording starts from the save as the session
  // found it.
  const auto saves = app::ReplayRecorder::ReadSaves(data.Path(), &why);
  fs::path file;
  {
    std::string error;
    auto session = app::GameSession::Create(options, &error);
    ASSERT_NE(session, nullptr) << error;
    auto recorder = app::RecordSession(*session, options, false, saves, why, std::nullopt);
    ASSERT_NE(recorder, nullptr);
    recorder->Listen(clock);
    // Stands in for the frame loop: each world step must sit between BeforeStep and AfterStep for
    // the recorder to follow it.
    auto steps = [&](int count) {
      for (int i = 0; i < count; ++i) {
        recorder->BeforeStep();
        session->World().Step(engine::kFixedStep);
        recorder->AfterStep();
      }
    };
    steps(120);
    // Minimised for two hours, between steps, as the window's loop tells it.
    for (bool left : {true, false}) {
      // The recorder hears of the change before the session reacts to it.
      recorder->NoteSuspended(left);
      session->SetSuspended(left);
      // Two hours pass on the first round, while the session is suspended; the round that resumes
      // it adds nothing.
      device.Advance(left ? 7200 : 0);
    }
    steps(120);
    recorder->Finish();
    file = recorder->File();
  }
  const std::string extras = engine::ReadWholeFile(data / "gameExtras.json").Value();
  ASSERT_EQ(extras.find("\"pendingCoins\":0"), std::string::npos) << "greeted on return: " << extras;
  const std::string text = engine::ReadWholeFile(file).Value();
  EXPECT_NE(text.find(R"(,"suspend",1])"), std::string::npos);

  const auto [rc, err] = Replay(file);
  EXPECT_EQ(rc, 0) << err;
  // 120 + 120 steps give 240 / 60 = 4 checkpoints, plus the end.
  EXPECT_EQ(Report("replayed.json")["replay"]["checkpoints"], 5);
}

TEST_F(ReplayTest, EveryKindOfInputReadsBackAsItWasWritten) {
  using Kind = engine::InputSystem::RawEvent::Kind;
  const engine::InputSystem::RawEvent events[] = {
      {Kind::FingerDown, 1, {10, 20}},
      {Kind::FingerMove, 1, {12, 20}},
      {Kind::FingerCancel, 1, {0, 0}},  // a page hidden mid-press
      {Kind::FingerDown, 0, {5, 5}},
      {Kind::FingerUp, 0, {5, 5}},
      {Kind::KeyDown, 0, {0, 0}, engine::Key::Escape},
      {Kind::KeyUp, 0, {0, 0}, engine::Key::Escape},
  };
  std::string text = app::FormatReplayHeader(app::ReplayHeader{});
  if (!text.ends_with('\n')) text += '\n';
  std::vector<app::ReplayEntry> written;
  for (const auto& event : events) {
    app::ReplayEntry entry;
    // One entry per frame, counted from 1: the seven events take frames 1 to 7 and the end takes
    // 8. The cancel is third, hence the "[3," looked for below.
    entry.frame = written.size() + 1;
    entry.input = event;
    written.push_back(entry);
    text += app::FormatReplayEntry(entry) + "\n";
  }
  app::ReplayEntry end;
  end.frame = written.size() + 1;
  end.kind = app::ReplayEntry::Kind::End;
  // A small value, so its leading zeros have to survive the trip through text.
  end.hash = 0x1234;
  written.push_back(end);
  text += app::FormatReplayEntry(end) + "\n";
  const app::ReplayRead read = app::ParseReplay(text, "kinds.replay");
  ASSERT_TRUE(read.Ok()) << read.error << "\n" << text;
  EXPECT_EQ(read.replay.entries, written) << text;
  EXPECT_NE(text.find("[3,\"cancel\",1,"), std::string::npos) << text;
}

TEST_F(ReplayTest, ABadFileIsRefusedWithOneLineNamingItAndWhatIsWrong) {
  const fs::path file = Record();
  ASSERT_FALSE(file.empty());
  const std::vector<std::string> lines = Lines(engine::ReadWholeFile(file).Value());
  ASSERT_GT(lines.size(), 8u);
  const size_t kept = lines.size() - 3;  // the last checkpoints and the end line lost
  // The digits between "[" and the first comma of the last kept line: "[300,..." gives "300".
  const std::string keptFrame = lines[kept - 1].substr(1, lines[kept - 1].find(',') - 1);
  std::string otherVersion = lines[0];
  // 11 is the length of `"version":"`, so the five characters after it are replaced by five
  // others.
  otherVersion.replace(otherVersion.find("\"version\":\"") + 11, 5, "0.0.9");
  std::string badEntry = lines[2];
  // Keeps the frame number and its comma, so just the kind is wrong: "[12,..." becomes
  // `[12,"jump"]`.
  badEntry = "[" + badEntry.substr(1, badEntry.find(',')) + "\"jump\"]";

  struct Case {
    const char* name;
    std::string text;
    std::string expected;
  };
  // In the cuts, the line reported is the last one present, even a partial one, while the frame
  // comes from the last whole entry. Cutting inside a line therefore moves the line number on by
  // one but not the frame. `lines[0].size() + 1` skips the header together with its newline.
  const std::vector<Case> cases = {
      {"cut after a line", Join(lines, kept),
       "truncated: it stops at line " + std::to_string(kept) + ", frame " + keptFrame},
      {"cut inside a line", Join(lines, kept) + lines[kept].substr(0, 9),
       "truncated: it stops at line " + std::to_string(kept + 1) + ", frame " + keptFrame},
      {"header only, cut", lines[0].substr(0, 40), "truncated: it stops at line 1, frame 0"},
      {"no header", "hello\n" + Join(lines, lines.size()).substr(lines[0].size() + 1),
       "line 1: not a replay header"},
      {"broken header", R"({"curbsideReplay":1,"version":3})" "\n", "line 1: \"version\" must"},
      {"another version", otherVersion + "\n" + Join(lines, lines.size()).substr(lines[0].size() + 1),
       "made by curbside 0.0.9, this is curbside"},
      {"an unknown entry", lines[0] + "\n" + lines[1] + "\n" + badEntry + "\n", "line 3: unknown kind"},
      {"empty", "", "is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path broken = work / "broken.replay";
    ASSERT_TRUE(engine::WriteFileAtomic(broken, c.text).Ok());
    const auto [rc, err] = Replay(broken);
    EXPECT_EQ(rc, 2);
    EXPECT_NE(err.find(broken.string() + ": "), std::string::npos) << err;
    EXPECT_NE(err.find(c.expected), std::string::npos) << err;
    // One newline in all of stderr means one line of message, with nothing printed before or after
    // it.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
}

TEST_F(ReplayTest, AReplayAgainstEditedContentIsRefused) {
  const fs::path file = Record(60);
  ASSERT_FALSE(file.empty());
  const fs::path content = work / "content";
  fs::copy(content::DefaultContentFolder(), content, fs::copy_options::recursive);
  std::string products = engine::ReadWholeFile(content / "products.json").Value();
  const size_t price = products.find("\"price\": 5");
  ASSERT_NE(price, std::string::npos);
  // 10 is the length of `"price": 5`; the replacement is as long, so the file stays valid JSON
  // with one value changed.
  products.replace(price, 10, "\"price\": 6");
  ASSERT_TRUE(engine::WriteFileAtomic(content / "products.json", products).Ok());

  const auto [rc, err] = Replay(file, content);
  EXPECT_EQ(rc, 2);
  EXPECT_NE(err.find(file.string() + ": made with other content"), std::string::npos) << err;
  EXPECT_NE(err.find(content.string()), std::string::npos) << err;
  // The counterpart: naming a content folder is no reason for refusal when its content is
  // unchanged.
  EXPECT_EQ(Replay(file, content::DefaultContentFolder()).first, 0) << "its own content plays";
}

TEST_F(ReplayTest, ADifferentRunNamesTheFirstCheckpointThatDiffers) {
  const fs::path file = Record();
  ASSERT_FALSE(file.empty());
  std::string text = engine::ReadWholeFile(file).Value();
  // The checkpoint of frame 180 recorded wrongly: the replay differs there, first.
  const size_t at = text.find("[180,\"hash\",\"");
  ASSERT_NE(at, std::string::npos);
  // The searched text is 13 characters long, so this overwrites the 16 hash digits after it and
  // leaves the line well formed.
  text.replace(at + 13, 16, "0123456789abcdef");
  ASSERT_TRUE(engine::WriteFileAtomic(file, text).Ok());
  const auto [rc, err] = Replay(file);
  // Exit 1 means the replay played and differed; 2 is for files refused before playing. The report
  // is still written and names the frame.
  EXPECT_EQ(rc, 1) << err;
  EXPECT_EQ(Report("replayed.json")["replay"]["firstDifferentCheckpoint"], 180);
  EXPECT_EQ(Report("replayed.json")["replay"]["matches"], false);
}

TEST_F(ReplayTest, TheNewestFiveAreKept) {
  std::vector<fs::path> made;
  for (int i = 0; i < 7; ++i) made.push_back(Record(2));
  const std::vector<fs::path> files = ReplayFiles(data.Path());
  ASSERT_EQ(files.size(), 5u);
  // Seven recordings, so the first two must be gone. Comparing in order also checks that names
  // sort from oldest to newest, which `Record` depends on.
  EXPECT_EQ(std::vector<fs::path>(made.end() - 5, made.end()), files);
}

TEST_F(ReplayTest, AReplayThatCannotBeWrittenLeavesTheGameAlone) {
  // Where the replays would go is taken by a file.
  ASSERT_TRUE(engine::WriteFileAtomic(data / "replays", "not a folder").Ok());
  ASSERT_TRUE(engine::WriteFileAtomic(data / "gameStore.json", R"({"level":0,"coins":500})").Ok());
  ASSERT_TRUE(
      engine::WriteFileAtomic(work / "script.json", R"([{"t":1,"do":"UpgradeIncome"}])").Ok());
  app::HeadlessGameOptions options;
  options.frames = 120;
  options.dataFolder = data.Path();
  options.scriptFile = work / "script.json";
  options.reportFile = work / "report.json";
  EXPECT_EQ(app::RunHeadlessGame(options), 0);
  EXPECT_EQ(Report("report.json")["frames"], 120);
  EXPECT_EQ(Report("report.json")["purchasesMade"], 1);
  // The save began without an income level, so a 2 here can come only from the purchase made
  // during this run.
  EXPECT_NE(engine::ReadWholeFile(data / "gameStore.json").Value().find("\"incomeLevel\":2"),
            std::string::npos)
      << "progress is saved";
  // Exactly one error: the failure is reported once, not again on later steps. It is an ASSERT
  // because the next line indexes the list.
  ASSERT_EQ(log.Errors().size(), 1u);
  EXPECT_NE(log.Errors()[0].find("Replay: cannot make"), std::string::npos) << log.Errors()[0];
}

}  // namespace
