/*
 * Runs a whole game without a window and reports on it. The script is read first, then the session
 * is created and joined by a driver, a recorder when there is one and, if asked for, an audio
 * dump. The world advances one frame per loop turn so that the recorder and the dump can act
 * around each frame. Figures about the world are gathered while the session lives, and the report
 * is written once it has been destroyed. Unusable input or output ends the run with exit code 2.
 */
#include "session/HeadlessGame.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/UpgradeKind.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "engine/scene/WorldHash.h"
#include "engine/storage/Json.h"
#include "engine/storage/WholeFile.h"
#include "flow/LogCounter.h"
#include "flow/StateManager.h"
#include "platform/headless/HeadlessRunner.h"
#include "session/GameSession.h"
#include "session/HeadlessDriver.h"
#include "session/ReplayRecorder.h"
#include "session/RunReport.h"
#include "simulation/director/DirectorStats.h"

namespace app {
namespace {

// How often each cue was heard.
nlohmann::ordered_json SoundReport(const game_audio::SoundPlayer& sounds) {
  // The ordered JSON type keeps the cues in enum order, and a cue that was never heard is listed
  // with 0.
  nlohmann::ordered_json counts = nlohmann::ordered_json::object();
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

  void AfterStep(uint64_t steps) {
    // The target is worked out from the total step count, so rounding errors do not add up. At a
    // rate of 22,050, for instance, a 60 Hz step is 367.5 frames: the first step renders 368 and
    // the second 367, 735 together.
    const auto due = static_cast<uint64_t>(std::llround(
        static_cast<double>(steps) * engine::kFixedStep * engine::audio::kSampleRate));
    const size_t start = samples.size();
    // Two floats per frame, left and right. The span below has to be taken after this resize,
    // which may move the buffer.
    samples.resize(start + 2 * (due - frames));
    // Applies the current settings and pause before the block is rendered.
    session.UpdateAudio();
    session.Mixer().Render(std::span<float>(samples).subspan(start), 2);
    frames = due;
  }

  engine::StorageStatus Write(const std::filesystem::path& file) const {
    const std::vector<uint8_t> wav =
        engine::audio::EncodeWav16(samples, 2, engine::audio::kSampleRate);
    // The view only borrows the bytes, and wav stays alive until the write returns.
    return engine::WriteFileAtomic(
        file, std::string_view(reinterpret_cast<const char*>(wav.data()), wav.size()));
  }

 private:
  GameSession& session;
  std::vector<float> samples;
  uint64_t frames = 0;
};

}  // namespace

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
  game.wallClock = options.wallClock;
  return game;
}

int RunHeadlessGame(const HeadlessGameOptions& options) {
  PlayerScript script;
  // Checked before a session exists, so a bad script stops the run without touching the data
  // folder.
  if (!options.scriptFile.empty()) {
    script = LoadPlayerScript(options.scriptFile);
    if (!script.Ok()) {
      std::fprintf(stderr, "curbside: --script: %s\n", script.error.c_str());
      return 2;
    }
  }
  // Declared outside the block below so that it outlives the session and still counts the lines of
  // its shutdown.
  CountedLog log;
  nlohmann::ordered_json report;
  {
    // Declared before the session so that it is destroyed after it: the session's destructor still
    // notes the wall clock.
    RecordingClock clock(DeviceClock());
    const SessionOptions sessionOptions{options.seed, options.dataFolder, options.contentFolder,
                                        options.level, options.wallClock ? &clock : nullptr};
    // Before the session reads the saves (and may move a broken one aside).
    std::string savesError;
    const std::optional<ReplaySaves> saves =
        options.dataFolder.empty() ? std::nullopt
                                   : ReplayRecorder::ReadSaves(options.dataFolder, &savesError);
    std::string error;
    auto session = GameSession::Create(sessionOptions, &error);
    if (!session) {
      std::fprintf(stderr, "curbside: %s\n", error.c_str());
      return 2;
    }
    engine::World& world = session->World();
    // The reference stays good through restarts, because the object belongs to the world and not
    // to a level.
    const HeadlessDriver& driver =
        world.CreateObject("HeadlessDriver")
            .AddComponent<HeadlessDriver>(options.tapRate, options.devCommands, script.actions);
    std::unique_ptr<ReplayRecorder> recorder =
        RecordSession(*session, sessionOptions, false, saves, savesError,
                      ReplayHeadlessPlayer{options.tapRate, options.devCommands, script.actions});
    if (recorder && options.wallClock) recorder->Listen(clock);
    // Rounds up to cover the whole time asked for: 1.01 s is 60.6 steps, so 61 are run. Zero or
    // less falls back to the frame count.
    const uint64_t frames = options.seconds > 0.0
                                ? static_cast<uint64_t>(std::ceil(
                                      options.seconds / static_cast<double>(engine::kFixedStep)))
                                : options.frames;
    std::optional<AudioDump> dump;
    if (!options.audioDump.empty()) dump.emplace(*session);
    // Counts from 1 because AfterStep expects the number of steps already finished.
    for (uint64_t step = 1; step <= frames; ++step) {
      if (recorder) recorder->BeforeStep();
      platform::RunHeadless(world, platform::HeadlessOptions{1});
      if (recorder) recorder->AfterStep();
      if (dump) dump->AfterStep(step);
    }
    if (recorder) recorder->Finish();
    if (dump) {
      if (const engine::StorageStatus written = dump->Write(options.audioDump); !written.Ok()) {
        std::fprintf(stderr, "curbside: --audio-dump: %s\n", written.Message().c_str());
        return 2;
      }
    }

    // Has to happen inside the block, as the report, the cue counts and the hash all read the live
    // session.
    AddRunReport(*session, &driver, report);
    if (dump) report["sounds"] = SoundReport(session->Sounds());
    std::printf("curbside: seed=%llu frames=%llu level=%d template=%d clock=%.3fs hash=%016llx\n",
                static_cast<unsigned long long>(options.seed),
                static_cast<unsigned long long>(frames), session->LevelIndex(),
                session->TemplateIndex(), world.GetTime().Clock(),
                static_cast<unsigned long long>(engine::HashWorld(world)));
  }
  // Counted after the session is gone, so lines from shutting down are in the report too.
  report["log"] = log.Counter().ToJson();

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
