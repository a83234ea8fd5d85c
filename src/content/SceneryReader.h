#pragma once
// Reading the primitive pieces that level scenery and product models are made of.
#include <string>

#include "content/FieldReader.h"
#include "content/SceneryPiece.h"
#include "engine/render/Color.h"

namespace content {

// A palette colour by name: fails naming `path` when the palette has no such colour.
void ReadPaletteColor(FieldReader& reader, const Json& value, const std::string& path,
                      std::string& name, engine::Color& color);

// One piece at `at`: name, mesh and colour required; rotation and scale optional; position
// required or optional as the caller's format says.
void ReadSceneryPiece(FieldReader& reader, const Json& entry, const std::string& at,
                      bool positionRequired, SceneryPiece& piece);

}  // namespace content
