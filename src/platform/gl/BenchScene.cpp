/*
 * Fills a world with a fixed load for timing: display size and camera first, then optionally a
 * grid of boxes and a UI canvas. Positions, turns, colours and texts come from constants and loop
 * indices, so two runs build the same scene and their timings can be compared. The small helpers
 * attach components and return references, through which the builders set what differs.
 */
#include "platform/gl/BenchScene.h"

#include <array>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/camera/Display.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

namespace platform::gl {
namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

constexpr int kColumns = 50;
// Whole-number division: 2000 / 50 gives 40 rows. A count that is not a multiple of 50 would lose
// its remainder.
constexpr int kRows = kBenchBoxCount / kColumns;
constexpr float kSpacing = 1.5f;

// Both anchors sit on one point of the parent, so the element does not stretch with it and
// sizeDelta is its own size.
engine::GameObject& AddUi(engine::World& world, engine::Transform& parent, const char* name,
                          Vec2 anchor, Vec2 position, Vec2 size) {
  engine::GameObject& object = world.CreateObject(name, &parent);
  auto& layout = object.AddComponent<engine::RectLayout>();
  layout.anchorMin = layout.anchorMax = anchor;
  layout.anchoredPosition = position;
  layout.sizeDelta = size;
  return object;
}

engine::Image& AddImage(engine::GameObject& object, Vec4 color) {
  auto& image = object.AddComponent<engine::Image>();
  image.color = color;
  return image;
}

// The text gets a child object of its own, stretched over the parent, so it stays apart from the
// parent's Image.
engine::Text& AddLabel(engine::World& world, engine::GameObject& parent, const std::string& text,
                       float size) {
  engine::GameObject& label = world.CreateObject("Label", &parent.GetTransform());
  label.AddComponent<engine::RectLayout>().StretchToParent();
  auto& t = label.AddComponent<engine::Text>();
  t.text = text;
  t.SetFontSize(size);
  return t;
}

void BuildBoxes(engine::World& world) {
  // Shared by all the boxes, 500 to a material, so boxes of one colour can be drawn together.
  const std::array<engine::SharedMaterial, 4> materials = {
      engine::Material::Create("Red", engine::Color::FromHex(0xE4572E)),
      engine::Material::Create("Teal", engine::Color::FromHex(0x17BEBB)),
      engine::Material::Create("Yellow", engine::Color::FromHex(0xFFC914)),
      engine::Material::Create("Green", engine::Color::FromHex(0x76B041)),
  };
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      engine::GameObject& box = world.CreateObject("Box");
      // Subtracting half the last index centres the grid on the origin: columns run from (0 -
      // 24.5) * 1.5 = -36.75 to 36.75, rows from -29.25 to 29.25. The height of 0.5 lies above 0
      // and below kBlobShadowMaxHeight, as BlobShadowFor requires.
      box.GetTransform().SetLocalPosition(
          Vec3((static_cast<float>(column) - (kColumns - 1) * 0.5f) * kSpacing, 0.5f,
               (static_cast<float>(row) - (kRows - 1) * 0.5f) * kSpacing));
      // A repeatable spread of turns below 90 degrees: row 2, column 10 gives (14 + 130) % 90 =
      // 54.
      box.GetTransform().SetLocalEulerAngles(
          Vec3(0.0f, static_cast<float>((row * 7 + column * 13) % 90), 0.0f));
      box.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Box,
                                             materials[static_cast<size_t>((row + column) % 4)]);
    }
  }
}

void BuildCanvas(engine::World& world) {
  engine::GameObject& canvasObject = world.CreateObject("Canvas");
  canvasObject.AddComponent<engine::Canvas>();
  engine::Transform& root = canvasObject.GetTransform();

  // The top bar: money, a progress bar and a countdown.
  engine::GameObject& bar = world.CreateObject("TopBar", &root);
  auto& barLayout = bar.AddComponent<engine::RectLayout>();
  // Anchors at both top corners make the bar as wide as the canvas, so sizeDelta adds 0 to the
  // width; the pivot on its upper edge hangs it down from the top.
  barLayout.anchorMin = Vec2(0.0f, 1.0f);
  barLayout.anchorMax = Vec2(1.0f, 1.0f);
  barLayout.pivot = Vec2(0.5f, 1.0f);
  barLayout.sizeDelta = Vec2(0.0f, 160.0f);
  AddImage(bar, Vec4(0.1f, 0.1f, 0.15f, 0.85f));

  engine::GameObject& money = AddUi(world, bar.GetTransform(), "Money", Vec2(0.0f, 0.5f),
                                    Vec2(220.0f, 0.0f), Vec2(360.0f, 100.0f));
  AddImage(money, Vec4(0.2f, 0.6f, 0.3f, 1.0f));
  money.AddComponent<engine::Shadow>();
  AddLabel(world, money, "$12,345", 56.0f);

  engine::GameObject& progress = AddUi(world, bar.GetTransform(), "Progress", Vec2(0.5f),
                                       Vec2(120.0f, 0.0f), Vec2(360.0f, 40.0f));
  AddImage(progress, Vec4(0.3f, 0.3f, 0.3f, 1.0f));
  engine::GameObject& progressFill =
      AddUi(world, progress.GetTransform(), "Fill", Vec2(0.5f), Vec2(0.0f), Vec2(360.0f, 40.0f));
  auto& fill = AddImage(progressFill, Vec4(1.0f, 0.8f, 0.2f, 1.0f));
  fill.fillMethod = engine::ImageFill::Horizontal;
  fill.SetFillAmount(0.6f);

  engine::GameObject& timer = AddUi(world, bar.GetTransform(), "Timer", Vec2(1.0f, 0.5f),
                                    Vec2(-90.0f, 0.0f), Vec2(110.0f, 110.0f));
  auto& pie = AddImage(timer, Vec4(0.9f, 0.3f, 0.3f, 1.0f));
  pie.fillMethod = engine::ImageFill::Radial360;
  pie.SetFillAmount(0.7f);

  // A row of upgrade icons.
  for (int i = 0; i < 6; ++i) {
    // Centres run from -375 to 375 in steps of 150, symmetric about the middle; icons 120 wide
    // leave gaps of 30.
    engine::GameObject& icon =
        AddUi(world, root, "Icon", Vec2(0.5f, 0.0f),
              Vec2(-375.0f + 150.0f * static_cast<float>(i), 420.0f), Vec2(120.0f, 120.0f));
    AddImage(icon, Vec4(0.95f, 0.95f, 0.9f, 1.0f));
    icon.AddComponent<engine::Shadow>().offset = Vec2(4.0f, -4.0f);
  }

  // Three buttons with labels.
  const std::array<const char*, 3> labels = {"Upgrade", "Hire chef", "Next level"};
  for (size_t i = 0; i < labels.size(); ++i) {
    engine::GameObject& button =
        AddUi(world, root, "Button", Vec2(0.5f, 0.0f),
              Vec2(-340.0f + 340.0f * static_cast<float>(i), 220.0f), Vec2(300.0f, 130.0f));
    AddImage(button, Vec4(0.25f, 0.55f, 0.95f, 1.0f));
    button.AddComponent<engine::Shadow>();
    button.AddComponent<engine::Button>();
    AddLabel(world, button, labels[i], 44.0f).color = Vec4(1.0f);
  }

  // A tip line across the bottom.
  engine::GameObject& tip =
      AddUi(world, root, "Tip", Vec2(0.5f, 0.0f), Vec2(0.0f, 80.0f), Vec2(1000.0f, 70.0f));
  auto& tipText = AddLabel(world, tip, "Tap a customer to take their order quickly!", 36.0f);
  tipText.color = Vec4(0.1f, 0.1f, 0.1f, 1.0f);
}

}  // namespace

void BuildRendererBenchScene(engine::World& world, bool withContent) {
  world.GetSystem<engine::Display>().SetSize(Vec2(540.0f, 960.0f));
  engine::GameObject& cameraObject = world.CreateObject("Main Camera");
  cameraObject.AddComponent<engine::Camera>().SetMainTag(true);
  cameraObject.GetTransform().SetLocalPosition(Vec3(0.0f, 55.0f, -70.0f));
  // The view direction depends on where the camera stands, so it is placed before it is turned.
  cameraObject.GetTransform().LookAt(Vec3(0.0f, 0.0f, 4.0f));
  // Display and camera are set up either way, so the two timings differ by the content alone.
  if (!withContent) return;
  BuildBoxes(world);
  BuildCanvas(world);
}

}  // namespace platform::gl
