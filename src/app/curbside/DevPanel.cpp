#include "app/curbside/DevPanel.h"

#include <string>

#include "app/curbside/DevCommands.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "simulation/director/Coordinator.h"
#include "view/Palette.h"

namespace app {

namespace {

constexpr float kButtonWidth = 300.0f;  // in the canvas's 1080 x 1920 units
constexpr float kButtonHeight = 84.0f;
constexpr float kGap = 14.0f;
constexpr float kBottom = 40.0f;  // over the street, clear of the stall

engine::RectLayout& AddRect(engine::World& world, const std::string& name,
                            engine::Transform& parent) {
  engine::GameObject& object = world.CreateObject(name, &parent);
  return object.AddComponent<engine::RectLayout>();
}

}  // namespace

void BuildDevPanel(engine::World& world) {
  engine::GameObject& canvasObject = world.CreateObject("DevPanel");
  canvasObject.AddComponent<engine::Canvas>();
  float y = kBottom + (kButtonHeight + kGap) * static_cast<float>(kDevCommandLabels.size() - 1);
  for (std::string_view label : kDevCommandLabels) {
    engine::RectLayout& rect =
        AddRect(world, "Dev " + std::string(label), canvasObject.GetTransform());
    rect.anchorMin = rect.anchorMax = engine::Vec2(0, 0);
    rect.pivot = engine::Vec2(0, 0);
    rect.anchoredPosition = engine::Vec2(kGap, y);
    rect.sizeDelta = engine::Vec2(kButtonWidth, kButtonHeight);
    y -= kButtonHeight + kGap;
    rect.GetGameObject().AddComponent<engine::Image>().color =
        view::palette::kUiPanelDark.WithAlpha(0.85f).ToVec4();
    auto& button = rect.GetGameObject().AddComponent<engine::Button>();
    engine::RectLayout& textRect = AddRect(world, "Label", rect.GetTransform());
    textRect.anchorMin = engine::Vec2(0);
    textRect.anchorMax = engine::Vec2(1);
    auto& text = textRect.GetGameObject().AddComponent<engine::Text>();
    text.text = std::string(label);
    text.SetFontSize(34.0f);
    text.color = view::palette::kUiTextLight.ToVec4();
    button.AddClickHandler([&world, command = std::string(label)] {
      auto* director = world.FindObjectOfType<simulation::Coordinator>();
      if (director != nullptr && !director->IsBeingDestroyed()) RunDevCommand(*director, command);
    });
  }
}

}  // namespace app
