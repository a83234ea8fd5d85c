#pragma once
// The calendar clock, for what must count time while the game is closed (earnings while away).
// Nothing that steps the world reads it: game time and real time are the frame's, and a
// headless run has no wall clock unless it asks for one, so it stays deterministic.
#include <cstdint>

namespace engine {

class WallClock {
 public:
  WallClock() = default;
  WallClock(const WallClock&) = delete;
  WallClock& operator=(const WallClock&) = delete;
  virtual ~WallClock() = default;

  // Whole seconds since 1970-01-01 UTC, as the device's clock says (which the player may set
  // back or forward).
  virtual int64_t UnixSeconds() const = 0;
};

// The device's clock.
class SystemWallClock final : public WallClock {
 public:
  int64_t UnixSeconds() const override;
};

// A clock that says what it is told: tests, and runs that want a fixed date.
class ManualWallClock final : public WallClock {
 public:
  explicit ManualWallClock(int64_t seconds = 0) : seconds(seconds) {}
  int64_t UnixSeconds() const override { return seconds; }
  void Set(int64_t value) { seconds = value; }
  void Advance(int64_t by) { seconds += by; }

 private:
  int64_t seconds;
};

}  // namespace engine
