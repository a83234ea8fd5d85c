#pragma once
// What the platform hands the managers at start-up; no manager reaches for a global. The
// services must outlive the World the managers live in.
#include <filesystem>

#include "engine/services/Haptics.h"
#include "engine/services/PublisherSdk.h"

namespace flow {

struct GameServices {
  engine::PublisherSdk& sdk;
  engine::Haptics& haptics;
  std::filesystem::path dataFolder;  // where gameStore.json lives
};

}  // namespace flow
