/*
 * Gives input tests a ready world in which screen pixels and canvas units agree, so one set of
 * numbers places both fingers and panels. Tests queue events on the input system, run frames, and
 * compare the journal inherited from the world fixture. Nothing is written there until a test
 * calls one of the recording helpers, so these must come before the frames of interest.
 */
#pragma once
// A world with a 500 x 1000 screen, a canvas whose units are pixels, and helpers that write
// finger events into the journal as "down 0 (100,200)".
#include <cmath>
#include <string>

#include "engine/camera/Display.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiSystem.h"
#include "support/WorldFixture.h"

namespace input_test {

// Rounds to the nearest pixel instead of cutting, so a coordinate of 99.9999 prints as 100 and not
// 99.
inline std::string Point(engine::Vec2 p) {
  return "(" + std::to_string(static_cast<int>(std::lround(p.x))) + "," +
         std::to_string(static_cast<int>(std::lround(p.y))) + ")";
}

inline std::string Describe(const std::string& what, const engine::Finger& finger) {
  std::string line = what + " " + std::to_string(finger.id) + " " + Point(finger.screenPosition);
  if (finger.isOverUi) line += " ui";
  if (finger.isCancelled) line += " cancelled";
  return line;
}

class InputFixture : public testing_support::WorldFixture {
 protected:
  InputFixture() {
    display.SetSize({500, 1000});
    canvas.SetReferenceResolution({500, 1000});
  }

  void RecordFingers() {
    input.SubscribeFingerDown([this](const engine::Finger& f) { Note("down", f); });
    input.SubscribeFingerUpdate([this](const engine::Finger& f) { Note("update", f); });
    input.SubscribeFingerUp([this](const engine::Finger& f) { Note("up", f); });
  }
  void RecordTaps() {
    input.SubscribeTap([this](const engine::Finger& f) { Note("tap", f); });
  }
  void Note(const std::string& what, const engine::Finger& finger) {
    journal.push_back(Describe(what, finger));
  }

  // An image that catches input, directly on the canvas, in pixels.
  engine::GameObject& MakePanel(const std::string& name, engine::Vec2 min, engine::Vec2 size) {
    engine::GameObject& object = world.CreateObject(name, &canvas.GetGameObject().GetTransform());
    auto& layout = object.AddComponent<engine::RectLayout>();
    // With both anchors and the pivot at zero nothing stretches with the canvas: min is the
    // panel's lowest corner and size its full extent, so {100, 100} with {100, 50} covers x 100 to
    // 200 and y 100 to 150.
    layout.anchorMin = layout.anchorMax = layout.pivot = engine::Vec2(0.0f);
    layout.anchoredPosition = min;
    layout.sizeDelta = size;
    object.AddComponent<engine::Image>();
    return object;
  }

  // These initialisers need the base class's world, which is built first, and they run before the
  // constructor body that sizes the display and canvas.
  engine::Display& display = world.GetSystem<engine::Display>();
  engine::Canvas& canvas = world.CreateObject("canvas").AddComponent<engine::Canvas>();
  engine::InputSystem& input = world.GetSystem<engine::InputSystem>();
};

}  // namespace input_test
