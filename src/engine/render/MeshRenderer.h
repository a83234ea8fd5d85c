#pragma once
// Shows one primitive mesh at its object's world transform. Pure data: it has no per-frame
// hook, and the backend finds it through CollectDrawList. Drawn while visible, enabled, on an
// active object and not being destroyed.
#include "engine/render/BillboardMode.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(PrimitiveMesh mesh, SharedMaterial material = Material::Default());

  PrimitiveMesh Mesh() const { return mesh; }
  // A value outside the enum logs an error and shows the box.
  void SetMesh(PrimitiveMesh value);

  // Never null.
  const SharedMaterial& GetMaterial() const { return material; }
  // The one call that changes the look. Null logs an error and shows the default material.
  void SetMaterial(SharedMaterial value);

  // Multiplies the material's colour for this renderer alone (white leaves it as it is), for
  // variants and flashes that should not need a material of their own.
  Color Tint() const { return tint; }
  void SetTint(Color value) { tint = value; }
  // The colour drawn: the material's times the tint.
  Color FinalColor() const { return material->color * tint; }

  bool Visible() const { return visible; }
  void SetVisible(bool value) { visible = value; }

  BillboardMode GetBillboard() const { return billboard; }
  void SetBillboard(BillboardMode value) { billboard = value; }

  // Whether the draw list takes it this frame.
  bool IsDrawn() const { return visible && IsActiveAndEnabled() && !IsBeingDestroyed(); }

 private:
  PrimitiveMesh mesh = PrimitiveMesh::Box;
  SharedMaterial material = Material::Default();
  Color tint = Color::White();
  bool visible = true;
  BillboardMode billboard = BillboardMode::None;
};

}  // namespace engine
