#pragma once
// curbside-sim's flags. Parsing never exits: it returns the options or one line saying what
// is wrong, so the tool and its tests share it.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

struct SimOptions {
  std::vector<int> levels;  // empty: every level of game.json
  std::vector<std::string> strategies;  // built-in names and "script:FILE"
  std::vector<double> tapRates{0.0, 1.0, 4.0, -1.0};  // -1: hold (kHoldTaps)
  int seeds = 5;          // seeds 1 .. seeds
  double hours = 1.0;     // game-time limit per run
  int workers = 0;        // 0: every core
  std::filesystem::path out = "build/sim";
  std::filesystem::path content;  // empty: the build's
  double stallMinutes = 5.0;
  bool plots = true;
  bool help = false;
  bool version = false;
};

struct ParsedOptions {
  SimOptions options;
  std::string error;  // one line; empty when the flags are good
};

ParsedOptions ParseSimOptions(const std::vector<std::string_view>& args);

extern const char* const kSimUsage;

}  // namespace sim
