#pragma once
// One tier of an upgrade table: what it costs and what it gives (a count, an income factor or
// a boost duration, depending on the table).
#include <cstdint>

namespace content {

struct UpgradeTier {
  int32_t price = 0;
  float value = 0.0f;
};

}  // namespace content
