#pragma once
// A segment's price shown on its sign in the world: a small white board with a coin and the
// number as the game writes numbers everywhere (engine::FormatNumber: "2.14B"), in
// seven-segment digits and stroked letters, built from plain boxes (the world has no text).
#include <cstdint>
#include <vector>

#include "content/SceneryPiece.h"
#include "engine/core/Math.h"

namespace truck {

// The board's pieces, centred at `centre` in the sign's space and facing -z. A negative price
// shows as 0.
std::vector<content::SceneryPiece> PriceLabelPieces(int32_t price, engine::Vec3 centre);

}  // namespace truck
