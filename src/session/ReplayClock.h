#pragma once
// The wall clock of a recorded session, and of its replay. Earnings while away read the
// calendar, which a replay cannot: the recording notes every reading, in order, and the replay
// answers the same readings in the same order.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/services/WallClock.h"

namespace app {

// The device's clock, telling a listener each reading.
class RecordingClock final : public engine::WallClock {
 public:
  explicit RecordingClock(const engine::WallClock& device) : device(device) {}
  int64_t UnixSeconds() const override;

  std::function<void(int64_t)> heard;  // empty: nobody listens

 private:
  const engine::WallClock& device;
};

// The recorded readings, one per call; past the last it keeps saying the last (a replay that
// reads more has already gone its own way, and its checkpoints say so).
class ReplayedClock final : public engine::WallClock {
 public:
  explicit ReplayedClock(std::vector<int64_t> readings) : readings(std::move(readings)) {}
  int64_t UnixSeconds() const override;

 private:
  std::vector<int64_t> readings;
  mutable size_t next = 0;
};

}  // namespace app
