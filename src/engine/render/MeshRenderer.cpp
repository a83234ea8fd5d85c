#include "engine/render/MeshRenderer.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

MeshRenderer::MeshRenderer(PrimitiveMesh mesh, SharedMaterial material) {
  SetMesh(mesh);
  SetMaterial(std::move(material));
}

void MeshRenderer::SetMesh(PrimitiveMesh value) {
  if (!IsValid(value)) {
    LogError("MeshRenderer::SetMesh: no primitive mesh " + std::to_string(static_cast<int>(value)) +
             "; showing the box");
    value = PrimitiveMesh::Box;
  }
  mesh = value;
}

void MeshRenderer::SetMaterial(SharedMaterial value) {
  if (value == nullptr) {
    // The component may not be attached yet (the constructor calls this), so no object name.
    LogError("MeshRenderer::SetMaterial: no material given; showing the default material");
    value = Material::Default();
  }
  material = std::move(value);
}

}  // namespace engine
