#pragma once
// The kitchen demo run headless: chefs queueing at the machines, working them and carrying the
// products away, for a number of frames; each step of their rounds is an info line.
#include <cstdint>
#include <filesystem>
#include <string>

namespace app {

struct DemoSummary {
  uint64_t seed = 0;
  uint64_t frames = 0;
  size_t objects = 0;
  double clock = 0.0;
  int served = 0;
  uint64_t hash = 0;
};

struct DemoRun {
  DemoSummary summary;
  std::string error;  // one line when the content could not be used; empty otherwise
  bool Ok() const { return error.empty(); }
};

// Loads content from `contentFolder` (empty: the one this build was made from).
DemoRun RunDemo(uint64_t seed, uint64_t frames, const std::filesystem::path& contentFolder = {});
std::string FormatSummary(const DemoSummary& summary);

}  // namespace app
