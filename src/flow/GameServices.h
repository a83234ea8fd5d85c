#pragma once
// What the platform hands the managers at start-up; no manager reaches for a global. The
// services must outlive the World the managers live in.
#include <filesystem>

#include "engine/services/Haptics.h"
#include "engine/services/PublisherSdk.h"
#include "engine/services/WallClock.h"

namespace flow {

struct GameServices {
  engine::PublisherSdk& sdk;
  engine::Haptics& haptics;
  std::filesystem::path dataFolder;  // where gameStore.json lives
  // The calendar, for earnings while away; none (headless runs): nothing is paid.
  engine::WallClock* wallClock = nullptr;
};

}  // namespace flow
