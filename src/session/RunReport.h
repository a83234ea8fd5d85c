#pragma once
// What a headless run reports about the game at its end (restaurant totals, saved progress,
// the state hash), and the log counter the report's "log" comes from. Shared by the headless
// game and its replays.
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "flow/LogCounter.h"

namespace app {

class GameSession;
class HeadlessDriver;

// Swaps a counting sink in for the life of the object, still passing every line on.
class CountedLog {
 public:
  CountedLog() : shown(engine::SetLogSink({})) {
    engine::SetLogSink(counter.SinkForwardingTo(shown));
  }
  ~CountedLog() { engine::SetLogSink(shown); }
  CountedLog(const CountedLog&) = delete;
  CountedLog& operator=(const CountedLog&) = delete;

  const flow::LogCounter& Counter() const { return counter; }

 private:
  flow::LogCounter counter;
  engine::LogSink shown;
};

// Frames, clock, level, the restaurant's totals and agents, the saved levels and a hash of the
// whole world; `driver` (may be null) adds what the scripted player's purchases did.
void AddRunReport(GameSession& session, const HeadlessDriver* driver,
                  nlohmann::ordered_json& report);

}  // namespace app
