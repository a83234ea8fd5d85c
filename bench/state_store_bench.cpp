// The cost of one saved-progress setter: one whole-file atomic write of the record (temp
// file, fsync, rename, fsync of the folder), beside the same write without either fsync, so
// the price of durability is known. Runs in a fresh folder under $TMPDIR (or /tmp).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "flow/GameState.h"
#include "flow/GameStateJson.h"
#include "flow/StateManager.h"

namespace {

// A fresh folder, removed with its files.
class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "state-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path = pattern;
  }
  ~BenchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path path;
};

// The game's setter: change the coins, rewrite gameStore.json atomically and durably.
void BM_SetterDurableWrite(benchmark::State& state) {
  BenchFolder folder;
  engine::SetLogSink([](const engine::LogLine&) {});
  {
    engine::World world;
    auto& store = world.CreateObject("StateManager").AddComponent<flow::StateManager>(folder.path);
    int32_t coins = 0;
    for (auto _ : state) store.SetCoins(++coins);
  }
  engine::SetLogSink({});
}
BENCHMARK(BM_SetterDurableWrite)->Unit(benchmark::kMicrosecond);

// The same bytes the same way (temp file beside it, rename over), minus both fsyncs.
void BM_WriteWithoutFsync(benchmark::State& state) {
  BenchFolder folder;
  const std::filesystem::path file = folder.path / flow::StateManager::kFileName;
  const std::filesystem::path temp = folder.path / ".gameStore.json.partial";
  flow::GameState record;
  for (auto _ : state) {
    ++record.coins;
    const std::string text = flow::SerializeGameState(record);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
      state.SkipWithError("write failed");
      break;
    }
    ::close(fd);
    if (std::rename(temp.c_str(), file.c_str()) != 0) {
      state.SkipWithError("rename failed");
      break;
    }
  }
}
BENCHMARK(BM_WriteWithoutFsync)->Unit(benchmark::kMicrosecond);

// Building the text alone, the part no disk can speed up.
void BM_SerializeRecord(benchmark::State& state) {
  flow::GameState record;
  for (auto _ : state) {
    ++record.coins;
    benchmark::DoNotOptimize(flow::SerializeGameState(record));
  }
}
BENCHMARK(BM_SerializeRecord)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
