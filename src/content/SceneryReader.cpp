/*
 * Fills scenery pieces and palette colours from JSON, reporting problems through the caller's
 * FieldReader. Neither function returns a status, so callers check the reader afterwards. Optional
 * fields that are missing keep the defaults SceneryPiece starts with.
 */
#include "content/SceneryReader.h"

#include "engine/render/PrimitiveMesh.h"
#include "content/Palette.h"

namespace content {

void ReadPaletteColor(FieldReader& reader, const Json& value, const std::string& path,
                      std::string& name, engine::Color& color) {
  name = reader.String(value, path);
  if (const auto found = content::palette::Find(name)) {
    // Written only on a match; otherwise the caller's colour stays as it was, though `name` has
    // already been replaced.
    color = *found;
  } else if (reader.Ok()) {
    reader.Fail(path, "the palette has no colour called \"" + name + "\"");
  }
}

void ReadSceneryPiece(FieldReader& reader, const Json& entry, const std::string& at,
                      bool positionRequired, SceneryPiece& piece) {
  if (const Json* name = reader.Field(entry, at, "name", true)) {
    piece.name = reader.String(*name, FieldReader::Join(at, "name"));
  }
  if (const Json* mesh = reader.Field(entry, at, "mesh", true)) {
    const std::string meshName = reader.String(*mesh, FieldReader::Join(at, "mesh"));
    // An unknown name leaves the mesh as it was. The Ok() test below limits this message to names
    // that were really read.
    if (const auto found = engine::PrimitiveMeshFromName(meshName)) {
      piece.mesh = *found;
    } else if (reader.Ok()) {
      reader.Fail(FieldReader::Join(at, "mesh"), "no primitive mesh is called \"" + meshName +
                                                     "\" (Box, Sphere, Cylinder, Capsule, Cone, "
                                                     "Quad)");
    }
  }
  if (const Json* color = reader.Field(entry, at, "color", true)) {
    ReadPaletteColor(reader, *color, FieldReader::Join(at, "color"), piece.colorName, piece.color);
  }
  if (const Json* position = reader.Field(entry, at, "position", positionRequired)) {
    // The current position doubles as the fallback, so a value of the wrong type leaves it
    // unchanged.
    piece.position = reader.Vector(*position, FieldReader::Join(at, "position"), piece.position);
  }
  reader.Optional(entry, at, "rotation", piece.rotation);
  reader.Optional(entry, at, "scale", piece.scale);
}

}  // namespace content
