#pragma once
// The base of every full-screen screen: it sits on the screen's root object, starts hidden,
// and is shown and hidden as a whole. Show and Hide are virtual so a screen can add to them;
// callers always go through them.
#include "engine/scene/Component.h"

namespace game_ui {

class UIScreen : public engine::Component {
 public:
  bool isVisible = false;

  // The creation step: every screen starts hidden.
  void Awake() override { Hide(); }
  // Deactivates the screen's root object (its children stop drawing and updating, its routines
  // end), then clears isVisible.
  virtual void Hide();
  // Activates the screen's root object, then sets isVisible.
  virtual void Show();
};

}  // namespace game_ui
