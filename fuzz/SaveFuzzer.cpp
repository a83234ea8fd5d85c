// The saved-progress loader on any bytes: the game starts (new or loaded) and never crashes,
// hangs, and what it loaded can be written back.
#include <cstddef>
#include <cstdint>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "flow/GameStateJson.h"
#include "flow/StateManager.h"
#include "fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::SetLogSink([](const engine::LogLine&) {});
  const std::filesystem::path& folder = fuzz::ScratchFolder();
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
    std::filesystem::remove_all(entry.path(), ignored);
  }
  std::ofstream(folder / flow::StateManager::kFileName, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  engine::World world;
  auto& state = world.CreateObject("StateManager").AddComponent<flow::StateManager>(folder);
  // The record as the game would write it next: every value the load produced, serialised.
  if (flow::SerializeGameState(state.State()).empty()) __builtin_trap();
  return 0;
}
