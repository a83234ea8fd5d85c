#pragma once
// The built-in meshes every look is made of. Each is centred on the origin and fits the unit
// cube [-0.5, 0.5]^3, so an object's scale is its size in world units:
//   Box       1 x 1 x 1, flat faces (24 vertices, 36 indices)
//   Sphere    diameter 1, 12 slices x 8 stacks
//   Cylinder  diameter 1, height 1 along y, 12 sides
//   Capsule   diameter 0.5, height 1 along y (half as wide as tall), 12 slices
//   Cone      base diameter 1 at y = -0.5, apex at y = +0.5, 12 sides
//   Quad      1 x 1 in the x-y plane, front facing -z: an object that takes the camera's
//             rotation shows its front to the camera
// Counts are kept small on purpose: the target machines draw with a software rasteriser.
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/render/MeshData.h"

namespace engine {

enum class PrimitiveMesh : uint8_t { Box, Sphere, Cylinder, Capsule, Cone, Quad };

inline constexpr int kPrimitiveMeshCount = 6;

bool IsValid(PrimitiveMesh mesh);
// "Box", "Sphere", ...; "Unknown" for a value outside the enum.
const char* PrimitiveMeshName(PrimitiveMesh mesh);
// The mesh content calls `name` (as PrimitiveMeshName spells it), or nothing.
std::optional<PrimitiveMesh> PrimitiveMeshFromName(std::string_view name);

// The mesh's vertex data, built on first use and kept for the program's life so a backend
// uploads each mesh once. A value outside the enum logs an error and gives the box.
const MeshData& GetPrimitiveMeshData(PrimitiveMesh mesh);

}  // namespace engine
