#pragma once
// Vertex and index lists of one mesh, ready to upload as they are: positions and normals
// interleaved, 16-bit indices, triangles counter-clockwise seen from outside (the right-hand
// rule: cross(b - a, c - a) points along the outward normal).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct MeshData {
  struct Vertex {
    Vec3 position;
    Vec3 normal;
  };

  std::vector<Vertex> vertices;
  std::vector<uint16_t> indices;

  size_t TriangleCount() const { return indices.size() / 3; }
};

}  // namespace engine
