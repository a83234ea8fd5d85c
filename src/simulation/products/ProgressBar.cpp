/*
 * Builds and drives a two-quad bar that faces the main camera. Create assembles the objects and
 * hands them to SetParts; after that UpdateProgress changes the fill amount and ApplyFill turns it
 * into the fill quad's scale and position. Show and Hide switch the canvas and the `turning` flag
 * together, and LateUpdate does its work only while that flag is set.
 */
#include "simulation/products/ProgressBar.h"

#include "engine/camera/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "content/Palette.h"

namespace simulation {

namespace {

// In front of the back quad as the camera sees it (a quad's front faces -z).
constexpr float kFillDepth = -0.01f;

const engine::SharedMaterial& BackMaterial() {
  // Made on the first call and then shared by every bar.
  static const engine::SharedMaterial material =
      engine::Material::Create("progressBack", content::palette::kProgressBack, false);
  return material;
}

const engine::SharedMaterial& FillMaterial() {
  static const engine::SharedMaterial material =
      engine::Material::Create("progressFill", content::palette::kProgressFill, false);
  return material;
}

}  // namespace

ProgressBar& ProgressBar::Create(engine::GameObject& parent, engine::Vec3 localOffset) {
  engine::World& world = parent.GetWorld();
  engine::GameObject& root = world.CreateObject("ProgressBar", &parent.GetTransform());
  root.GetTransform().SetLocalPosition(localOffset);
  engine::GameObject& canvasObject = world.CreateObject("Canvas", &root.GetTransform());
  engine::GameObject& back = world.CreateObject("Back", &canvasObject.GetTransform());
  back.GetTransform().SetLocalScale(engine::Vec3(kWidth, kHeight, 1.0f));
  back.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Quad, BackMaterial());
  engine::GameObject& fill = world.CreateObject("Fill", &canvasObject.GetTransform());
  fill.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Quad, FillMaterial());
  // The component sits on the root, so hiding the canvas leaves the bar's own object active.
  ProgressBar& bar = root.AddComponent<ProgressBar>();
  bar.SetParts(&canvasObject, &fill);
  // Has to follow SetParts, which supplies the canvas to hide and sets `turning` to true.
  bar.Hide();
  return bar;
}

void ProgressBar::SetParts(engine::GameObject* canvasObject, engine::GameObject* fillObject) {
  canvas = canvasObject;
  turning = true;
  progressBar = fillObject;
  ApplyFill();
}

void ProgressBar::UpdateProgress(float value) {
  // NaN fails the first comparison and so falls through to 0; 1.7 gives 1 and -0.2 gives 0.
  fillAmount = value > 0.0f ? (value < 1.0f ? value : 1.0f) : 0.0f;
  ApplyFill();
}

void ProgressBar::Show() {
  if (engine::GameObject* object = canvas.Get()) object->SetActive(true);
  turning = true;
}

void ProgressBar::Hide() {
  if (engine::GameObject* object = canvas.Get()) object->SetActive(false);
  turning = false;
}

bool ProgressBar::IsShown() const {
  const engine::GameObject* object = canvas.Get();
  return object != nullptr && object->ActiveInHierarchy();
}

void ProgressBar::ApplyFill() {
  engine::GameObject* fill = progressBar.Get();
  if (fill == nullptr) return;
  engine::Transform& transform = fill->GetTransform();
  // Left end fixed at -kWidth/2; an empty bar keeps a sliver of scale so no matrix degenerates.
  const float width = kWidth * fillAmount;
  transform.SetLocalScale(engine::Vec3(width > 0.0f ? width : 1e-4f, kHeight, 1.0f));
  // The quad scales about its centre, so the centre moves by half the width. At a fill of 0.5 the
  // width is 0.45 and the centre -0.225, which spans -0.45 to 0.
  transform.SetLocalPosition(engine::Vec3(-0.5f * kWidth + 0.5f * width, 0.0f, kFillDepth));
}

void ProgressBar::LateUpdate() {
  if (!turning) return;
  engine::GameObject* object = canvas.Get();
  if (object == nullptr || !object->ActiveInHierarchy()) {
    turning = false;
    return;
  }
  if (const engine::Camera* camera = engine::Camera::Main(GetWorld())) {
    // Sets the world rotation, so the parent's own turning does not show in the bar.
    object->GetTransform().SetRotation(camera->GetTransform().Rotation());
  }
}

}  // namespace simulation
