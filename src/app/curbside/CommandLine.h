#pragma once
// The curbside command line. Parsing never exits: the caller prints the error and returns 2.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace app {

struct Options {
  bool headless = false;
  bool demo = false;
  bool bench = false;
  std::string screenshot;  // empty: no screenshot
  int width = 540;         // window size, in window units
  int height = 960;
  bool help = false;
  bool version = false;
  uint64_t frames = 600;
  uint64_t seed = 1;
  std::string dataDir;     // empty: the platform's default data folder
  std::string contentDir;  // empty: the content folder this build was made from
  std::string report;      // headless: write a JSON report of the run here
};

struct ParsedCommandLine {
  Options options;
  std::string error;  // one line; empty when the command line is good
};

ParsedCommandLine ParseCommandLine(std::span<const std::string_view> args);

std::string UsageText();

}  // namespace app
