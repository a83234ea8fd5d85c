#pragma once
// The curbside command line. Parsing never exits: the caller prints the error and returns 2.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// A developer command given on the command line, run at a game time.
struct DevCommandAt {
  std::string label;  // one of the director's command labels, e.g. "Add Chef"
  double seconds = 0.0;
};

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
  double seconds = 0.0;    // headless: game seconds to run instead of --frames; 0: not given
  int32_t level = -1;      // start this level index instead of the saved one; -1: the saved one
  double tapRate = 0.0;    // headless: taps per second of real time
  bool dev = false;        // the developer commands are reachable
  std::vector<DevCommandAt> devCommands;  // headless, with --dev
  std::string script;                     // headless: a JSON list of timed player actions
  std::string audioDump;                  // headless: write what the mixer plays as WAV
  bool mute = false;                      // window: no sound device
  std::string replay;                     // play this replay file again instead of a game
  bool wallClock = false;                 // headless: earnings while away by the device's clock
};

struct ParsedCommandLine {
  Options options;
  std::string error;  // one line; empty when the command line is good
};

ParsedCommandLine ParseCommandLine(std::span<const std::string_view> args);

std::string UsageText();

}  // namespace app
