/*
 * Lays a small UI over the kitchen demo and wires the two together. BuildWindowDemo builds the
 * kitchen, then the canvas with its panel, score and button, and last adds the components and
 * click handler that connect them. From then on ServedBoard copies the loop's count into the label
 * each frame, ScreenShape moves the bottom controls when the window changes shape, and a click
 * calls Rush on the loop. These links are refs, checked before use, since the object at the other
 * end may go first.
 */
#include "app/desktop/WindowDemo.h"

#include <string>

#include "app/desktop/KitchenDemo.h"
#include "content/Palette.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Display.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Shadow.h"

namespace app {

namespace {

using engine::Color;
using engine::Component;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;
namespace palette = content::palette;

// Shows the kitchen's served count, and the rush while it lasts.
class ServedBoard : public Component {
 public:
  ServedBoard(KitchenLoop& kitchen, engine::Text& label) : kitchen(kitchen), label(label) {}

  void Update() override {
    const KitchenLoop* loop = kitchen.Get();
    engine::Text* text = label.Get();
    if (loop == nullptr || text == nullptr) return;
    // Written afresh each frame, so the rush note goes by itself once the speed is back to 1.
    text->text = "Served: " + std::to_string(loop->Served());
    if (loop->Speed() > 1.0f) text->text += "  (rush!)";
  }

 private:
  engine::Ref<KitchenLoop> kitchen;
  engine::Ref<engine::Text> label;
};

// Moves the bottom controls to the right-hand side in a wide window, so they do not cover the
// kitchen.
class ScreenShape : public Component {
 public:
  ScreenShape(engine::RectLayout& score, engine::RectLayout& button)
      : score(score), button(button) {}

  void Start() override { Apply(); }
  void Update() override { Apply(); }

 private:
  void Apply() {
    // A square window has an aspect of exactly 1 and counts as tall.
    const bool wide = GetWorld().GetSystem<engine::Display>().Aspect() > 1.0f;
    const int shape = wide ? 1 : 0;
    // The layouts are touched only when the shape flips; -1 matches neither shape, so the first
    // call places them whatever the window.
    if (shape == lastShape) return;
    lastShape = shape;
    const Vec2 anchor = wide ? Vec2(1, 0) : Vec2(0.5f, 0);
    // The controls are 560 wide and centred on x, so -340 from the right edge leaves a margin of
    // 340 - 280 = 60.
    const float x = wide ? -340.0f : 0.0f;
    if (engine::RectLayout* r = score.Get()) {
      r->anchorMin = r->anchorMax = anchor;
      r->anchoredPosition = Vec2(x, wide ? 400.0f : 340.0f);
      r->pivot = Vec2(0.5f, 0);
    }
    if (engine::RectLayout* r = button.Get()) {
      r->anchorMin = r->anchorMax = anchor;
      // Measured to the button's centre: at 170 high it spans 155 to 325 when wide, below the
      // score at 400, and 115 to 285 when tall, below the score at 340.
      r->anchoredPosition = Vec2(x, wide ? 240.0f : 200.0f);
    }
  }

  engine::Ref<engine::RectLayout> score;
  engine::Ref<engine::RectLayout> button;
  int lastShape = -1;  // none yet
};

// On an axis where both anchors are equal, size is the length itself; where they differ, size is
// added to the stretch between them, so 0 just fills it.
engine::RectLayout& AddRect(engine::World& world, const char* name, Transform& parent,
                            Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size) {
  GameObject& object = world.CreateObject(name, &parent);
  auto& layout = object.AddComponent<engine::RectLayout>();
  layout.anchorMin = anchorMin;
  layout.anchorMax = anchorMax;
  layout.pivot = pivot;
  layout.anchoredPosition = position;
  layout.sizeDelta = size;
  return layout;
}

engine::Text& AddLabel(engine::World& world, const char* name, Transform& parent, std::string text,
                       float fontSize, Color color) {
  // Anchors from 0 to 1 with no extra size make the label fill its parent.
  engine::RectLayout& layout =
      AddRect(world, name, parent, Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(0));
  auto& label = layout.GetGameObject().AddComponent<engine::Text>();
  label.text = std::move(text);
  label.SetFontSize(fontSize);
  label.color = color.ToVec4();
  return label;
}

}  // namespace

// Without a usable level the kitchen ref is empty but the UI is still built; the label then keeps
// its first text and the button only pulses.
WindowDemo BuildWindowDemo(engine::World& world, const content::GameContent& content) {
  WindowDemo demo;
  const KitchenDemo kitchen = BuildKitchenDemo(world, content);
  demo.kitchen = kitchen.loop;

  // The UI, authored for a 1080 x 1920 phone; the canvas scales it to any window.
  GameObject& canvasObject = world.CreateObject("Canvas");
  canvasObject.AddComponent<engine::Canvas>();
  Transform& canvas = canvasObject.GetTransform();

  engine::RectLayout& panel = AddRect(world, "TopPanel", canvas, Vec2(0, 1), Vec2(1, 1),
                                      Vec2(0.5f, 1), Vec2(0), Vec2(0, 220));
  panel.GetGameObject().AddComponent<engine::Image>().color =
      palette::kUiPanelDark.WithAlpha(1.0f).ToVec4();
  // In the 220 high panel the title takes 24 to 114 from the top and the caption 132 to 192, so
  // they do not overlap.
  engine::RectLayout& titleRect = AddRect(world, "Title", panel.GetTransform(), Vec2(0, 1),
                                          Vec2(1, 1), Vec2(0.5f, 1), Vec2(0, -24), Vec2(0, 90));
  auto& title = titleRect.GetGameObject().AddComponent<engine::Text>();
  title.text = "Curbside Kitchen";
  title.SetFontSize(72.0f);
  title.color = palette::kUiTextLight.ToVec4();
  engine::RectLayout& captionRect = AddRect(world, "Caption", panel.GetTransform(), Vec2(0, 0),
                                            Vec2(1, 0), Vec2(0.5f, 0), Vec2(0, 28), Vec2(0, 60));
  auto& caption = captionRect.GetGameObject().AddComponent<engine::Text>();
  caption.text = "Chefs queue at the grills, cook, and carry burgers out";
  caption.SetFontSize(36.0f);
  caption.color = palette::kUiAccent.ToVec4();

  // The anchors and position here, and the button's below, repeat the tall case of ScreenShape;
  // change them together.
  engine::RectLayout& scoreRect = AddRect(world, "ScorePanel", canvas, Vec2(0.5f, 0), Vec2(0.5f, 0),
                                          Vec2(0.5f, 0), Vec2(0, 340), Vec2(560, 110));
  scoreRect.GetGameObject().AddComponent<engine::Image>().color = palette::kUiPanel.ToVec4();
  auto& scoreShadow = scoreRect.GetGameObject().AddComponent<engine::Shadow>();
  scoreShadow.color = palette::kUiShadow.ToVec4();
  scoreShadow.offset = Vec2(6, -8);
  engine::Text& servedLabel = AddLabel(world, "ServedLabel", scoreRect.GetTransform(), "Served: 0",
                                       52.0f, palette::kUiText);

  engine::RectLayout& buttonRect = AddRect(world, "RushButton", canvas, Vec2(0.5f, 0),
                                           Vec2(0.5f, 0), Vec2(0.5f), Vec2(0, 200), Vec2(560, 170));
  GameObject& buttonObject = buttonRect.GetGameObject();
  buttonObject.AddComponent<engine::Image>().color = palette::kUiButton.ToVec4();
  auto& buttonShadow = buttonObject.AddComponent<engine::Shadow>();
  buttonShadow.color = palette::kUiShadow.ToVec4();
  buttonShadow.offset = Vec2(6, -10);
  auto& button = buttonObject.AddComponent<engine::Button>();
  AddLabel(world, "RushLabel", buttonRect.GetTransform(), "Rush!", 72.0f, palette::kUiTextLight);

  canvasObject.AddComponent<ScreenShape>(scoreRect, buttonRect);
  if (KitchenLoop* loop = kitchen.loop.Get()) {
    scoreRect.GetGameObject().AddComponent<ServedBoard>(*loop, servedLabel);
  }
  button.AddClickHandler([loop = kitchen.loop, pressed = engine::Ref<GameObject>(buttonObject)] {
    if (KitchenLoop* kitchenLoop = loop.Get()) kitchenLoop->Rush(kRushSeconds);
    if (GameObject* object = pressed.Get()) {
      auto& tweens = object->GetWorld().GetSystem<engine::TweenSystem>();
      // Ends a pulse still running, so quick presses do not leave two tweens working on one scale.
      tweens.Kill(object->GetTransform(), true);
      // Two yoyo loops go up to 1.08 and back, 0.16 s in all.
      tweens.ScaleTo(object->GetTransform(), Vec3(1.08f), 0.08f)
          .SetLoops(2, engine::LoopType::Yoyo);
    }
  });

  demo.button = button;
  demo.servedLabel = servedLabel;
  return demo;
}

}  // namespace app
