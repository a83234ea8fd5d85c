/*
 * Runs the game for a set number of fixed steps without a window and turns the outcome into an
 * exit code, a summary line and an optional JSON report. RunHeadlessGame loads the player script,
 * creates the session, adds a driver object to its world and steps that world, in one call or step
 * by step when audio is dumped. The report helpers then read the world, the state manager and the
 * driver, so they must run while the session is alive. The log counter outlives the session and
 * its counts go in last, just before the report is written.
 */
#include "app/curbside/HeadlessGame.h"

#include <cmath>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/curbside/GameSession.h"
#include "app/curbside/HeadlessDriver.h"
#include "app/curbside/LevelTruck.h"
#include "content/UpgradeKind.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "engine/scene/WorldHash.h"
#include "engine/storage/Json.h"
#include "engine/storage/WholeFile.h"
#include "flow/LogCounter.h"
#include "flow/StateManager.h"
#include "platform/headless/HeadlessRunner.h"
#include "simulation/director/DirectorStats.h"

namespace app {
namespace {

// Swaps a counting sink in for the life of the object, still passing every line on.
class CountedLog {
 public:
  // SetLogSink hands back the sink it replaces, which is kept both for forwarding and for the
  // destructor. Both members are ready before the body asks counter for its sink.
  CountedLog() : shown(engine::SetLogSink({})) {
    engine::SetLogSink(counter.SinkForwardingTo(shown));
  }
  // The installed sink comes from counter, which dies with this object, so the former sink has to
  // be back in place first.
  ~CountedLog() { engine::SetLogSink(shown); }
  // A copy would restore the same sink a second time, and the first of the two to go would end the
  // counting for the other.
  CountedLog(const CountedLog&) = delete;
  CountedLog& operator=(const CountedLog&) = delete;

  const flow::LogCounter& Counter() const { return counter; }

 private:
  flow::LogCounter counter;
  engine::LogSink shown;
};

// The restaurant at the end of the run: totals since the start, the current level's agents,
// stations and truck segments, the saved balance and a hash of the whole world.
void AddRestaurantReport(GameSession& session, nlohmann::ordered_json& report) {
  engine::World& world = session.World();
  const auto& stats = world.GetSystem<simulation::DirectorStats>();
  report["pedestriansSpawned"] = stats.pedestriansSpawned;
  report["buyersSpawned"] = stats.buyersSpawned;
  report["ordersPlaced"] = stats.ordersPlaced;
  report["ordersServed"] = stats.ordersServed;
  report["coinsEarned"] = stats.coinsEarned;
  // The state manager and the director may both be null. Their keys are still written then, with 0
  // for the counts and 1 for the speed, so a reader finds the same keys either way.
  const flow::StateManager* state = flow::StateManager::Instance();
  report["coins"] = state != nullptr ? state->GetCoins() : 0;
  const simulation::Coordinator* director = session.Director();
  report["chefs"] = director != nullptr ? director->Chefs().size() : 0;
  report["machines"] = director != nullptr ? director->Machines().size() : 0;
  report["counters"] = director != nullptr ? director->Counters().size() : 0;
  const truck::Truck* truck = LevelTruck(world);
  report["truckSegments"] = truck != nullptr ? truck->TruckParts().size() : 0;
  report["speed"] = director != nullptr ? director->Speed() : 1.0f;
  // Sixteen hex digits for 64 bits plus the closing null make 17 characters. As a string the hash
  // keeps all its bits, which a reader that holds JSON numbers as doubles would lose above 53.
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx",
                static_cast<unsigned long long>(engine::HashWorld(world)));
  report["stateHash"] = hash;
}

// The saved upgrade levels, the completion event and what the script's purchases did.
void AddProgressReport(engine::World& world, const HeadlessDriver& driver,
                       nlohmann::ordered_json& report) {
  const flow::StateManager* state = flow::StateManager::Instance();
  for (content::UpgradeKind kind : content::kUpgradeKinds) {
    report[std::string(content::Info(kind).levelKey)] =
        state != nullptr ? state->GetLevel(kind) : 0;
  }
  report["hasFinished"] = state != nullptr && state->GetHasFinished();
  // A negative time means the event has not happened and becomes null, while 0.0 still counts as a
  // time.
  const double completedAt = world.GetSystem<simulation::DirectorStats>().completedAt;
  report["completedAt"] =
      completedAt >= 0.0 ? nlohmann::ordered_json(completedAt) : nlohmann::ordered_json(nullptr);
  report["purchasesMade"] = driver.PurchasesMade();
  report["purchasesRefused"] = driver.PurchasesRefused();
}

// How often each cue was heard.
nlohmann::ordered_json SoundReport(const game_audio::SoundPlayer& sounds) {
  // Starting from an object rather than a null value keeps the result a JSON object even if
  // nothing is added.
  nlohmann::ordered_json counts = nlohmann::ordered_json::object();
  // The cast needs the Sound values to run from 0 to kSoundCount - 1 without gaps. Cues that were
  // not played are listed too.
  for (size_t i = 0; i < simulation::kSoundCount; ++i) {
    const auto sound = static_cast<simulation::Sound>(i);
    counts[game_audio::SoundName(sound)] = sounds.PlayedCount(sound);
  }
  return counts;
}

// What the mixer plays, step by step in game time: as many frames after each fixed step as the
// device would have played by then, stereo.
class AudioDump {
 public:
  explicit AudioDump(GameSession& session) : session(session) {}

  // Takes the total of steps so far, not an increase, and it must not go down or the unsigned
  // difference would wrap. Rounding the total keeps errors from adding up: at 60 steps a second
  // and a rate of 32000, the totals 533, 1067 and 1600 give steps of 533, 534 and 533 frames.
  void AfterStep(uint64_t steps) {
    const auto due = static_cast<uint64_t>(std::llround(
        static_cast<double>(steps) * engine::kFixedStep * engine::audio::kSampleRate));
    const size_t start = samples.size();
    samples.resize(start + 2 * (due - frames));
    // Runs before Render, so what it changes in the mixer is heard in this step's frames and not
    // in the next ones.
    session.UpdateAudio();
    // The span is taken after the resize, which may move the buffer, and covers just the new part.
    session.Mixer().Render(std::span<float>(samples).subspan(start), 2);
    frames = due;
  }

  engine::StorageStatus Write(const std::filesystem::path& file) const {
    const std::vector<uint8_t> wav =
        engine::audio::EncodeWav16(samples, 2, engine::audio::kSampleRate);
    return engine::WriteFileAtomic(
        file, std::string_view(reinterpret_cast<const char*>(wav.data()), wav.size()));
  }

 private:
  GameSession& session;
  std::vector<float> samples;
  // Frames rendered so far; samples holds two floats for each.
  uint64_t frames = 0;
};

}  // namespace

// An option that is not copied here keeps its default in a headless run without any message.
HeadlessGameOptions HeadlessGameFrom(const Options& options, const std::filesystem::path& dataFolder) {
  HeadlessGameOptions game;
  game.frames = options.frames;
  game.seed = options.seed;
  game.dataFolder = dataFolder;
  game.contentFolder = options.contentDir;
  game.reportFile = options.report;
  game.seconds = options.seconds;
  game.level = options.level;
  game.tapRate = options.tapRate;
  game.devCommands = options.devCommands;
  game.scriptFile = options.script;
  game.audioDump = options.audioDump;
  return game;
}

int RunHeadlessGame(const HeadlessGameOptions& options) {
  PlayerScript script;
  // Checked before the session exists, so a bad script stops the run early. Without a script file
  // the action list stays empty.
  if (!options.scriptFile.empty()) {
    script = LoadPlayerScript(options.scriptFile);
    if (!script.Ok()) {
      std::fprintf(stderr, "curbside: --script: %s\n", script.error.c_str());
      return 2;
    }
  }
  // Declared outside the block below, so it counts lines from the session's creation through to
  // its destruction.
  CountedLog log;
  nlohmann::ordered_json report;
  {
    std::string error;
    auto session = GameSession::Create(
        SessionOptions{options.seed, options.dataFolder, options.contentFolder, options.level},
        &error);
    if (!session) {
      std::fprintf(stderr, "curbside: %s\n", error.c_str());
      return 2;
    }
    engine::World& world = session->World();
    const HeadlessDriver& driver =
        world.CreateObject("HeadlessDriver")
            .AddComponent<HeadlessDriver>(options.tapRate, options.devCommands, script.actions);
    // A positive seconds value wins over frames and is rounded up to whole steps: 0.04 s at 60
    // steps a second is 2.4 steps, so 3 are run.
    const uint64_t frames = options.seconds > 0.0
                                ? static_cast<uint64_t>(std::ceil(
                                      options.seconds / static_cast<double>(engine::kFixedStep)))
                                : options.frames;
    if (options.audioDump.empty()) {
      platform::RunHeadless(world, platform::HeadlessOptions{frames});
    } else {
      AudioDump dump(*session);
      // Counts from 1 because AfterStep wants the number of steps already finished.
      for (uint64_t step = 1; step <= frames; ++step) {
        platform::RunHeadless(world, platform::HeadlessOptions{1});
        dump.AfterStep(step);
      }
      if (const engine::StorageStatus written = dump.Write(options.audioDump); !written.Ok()) {
        std::fprintf(stderr, "curbside: --audio-dump: %s\n", written.Message().c_str());
        return 2;
      }
    }

    report["frames"] = world.GetTime().FrameCount();
    report["gameSeconds"] = world.GetTime().Clock();
    report["levelIndex"] = session->LevelIndex();
    report["templateIndex"] = session->TemplateIndex();
    AddRestaurantReport(*session, report);
    AddProgressReport(world, driver, report);
    // Given only for runs that dump audio, since that is the path here that calls UpdateAudio.
    if (!options.audioDump.empty()) report["sounds"] = SoundReport(session->Sounds());
    std::printf("curbside: seed=%llu frames=%llu level=%d template=%d clock=%.3fs hash=%016llx\n",
                static_cast<unsigned long long>(options.seed),
                static_cast<unsigned long long>(frames), session->LevelIndex(),
                session->TemplateIndex(), world.GetTime().Clock(),
                static_cast<unsigned long long>(engine::HashWorld(world)));
  }
  // Counted after the session is gone, so lines from shutting down are in the report too.
  report["log"] = log.Counter().ToJson();

  // The summary line is already printed by now, so a report that cannot be written changes the
  // exit code but not that output.
  if (!options.reportFile.empty()) {
    const engine::StorageStatus written = engine::WriteJsonFile(options.reportFile, report);
    if (!written.Ok()) {
      std::fprintf(stderr, "curbside: --report: %s\n", written.Message().c_str());
      return 2;
    }
  }
  return 0;
}

}  // namespace app
