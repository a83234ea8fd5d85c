#pragma once
// The publisher SDK stand-in for desktop and tests. It is ready one frame after Initialize
// (step 2 of the next World::Step, never inside Initialize), and records each event as one
// JSON line in events.jsonl in the data folder:
//   {"event":"initialize","frame":0}
//   {"event":"ready","frame":1}
//   {"event":"level_started","level":3,"frame":12}
//   {"event":"level_completed","level":3,"frame":940}
// Listeners added before ready are called at ready, in the order added; a listener added once
// ready (from inside a listener too) is called in the next frame. A failed write is logged and
// play goes on. It must not outlive its World.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/services/PublisherSdk.h"

namespace engine {

class World;

class LocalPublisherSdk : public PublisherSdk {
 public:
  static constexpr const char* kEventFileName = "events.jsonl";
  // The event log's bound: about ten thousand events, then the older half moves to ".1".
  static constexpr size_t kEventFileMaxBytes = size_t{1} << 20;

  // An empty data folder keeps the events in the debug log only.
  LocalPublisherSdk(World& world, const std::filesystem::path& dataFolder);
  ~LocalPublisherSdk() override;

  // A second call is an error and does nothing.
  void Initialize() override;
  bool IsReady() const override;
  // Recorded even before ready, with an error line: the caller is early.
  void LevelStarted(int64_t levelIndex) override;
  void LevelCompleted(int64_t levelIndex) override;

  const std::filesystem::path& EventFile() const;

 protected:
  void AddListener(ReadyListener listener) override;

 private:
  struct State;
  // Shared with the next-frame call, which finds it gone if this SDK is destroyed first.
  std::shared_ptr<State> state;
};

}  // namespace engine
