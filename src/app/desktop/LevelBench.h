#pragma once
// A level as the renderer bench draws it: the game at a chosen level, past its start screen,
// on a save of its own in a fresh temporary folder (removed afterwards), so the bench never
// touches the player's progress.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "session/GameSession.h"

namespace app {

class LevelBench {
 public:
  // nullptr and a one-line error when the folder or the game cannot be made.
  static std::unique_ptr<LevelBench> Create(int32_t level, uint64_t seed, std::string* error);
  ~LevelBench();
  LevelBench(const LevelBench&) = delete;
  LevelBench& operator=(const LevelBench&) = delete;

  engine::World& World() { return session->World(); }
  // Taps past the start screen once the level has shown it; call between warm-up frames.
  void PassStartScreen();
  // Whether the level's in-game screen is up: the scene the bench means to time.
  bool Playing();

 private:
  LevelBench() = default;
  std::filesystem::path folder;
  std::unique_ptr<GameSession> session;
};

}  // namespace app
