#pragma once
// The screen shown when a level runs out of time: a wobbling sad face and a pulsing
// "Try again" button that restarts the level.
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "ui/UIScreen.h"

namespace game_ui {

class LevelFailedScreen : public UIScreen {
 public:
  engine::Ref<engine::GameObject> button;
  engine::Ref<engine::GameObject> emoji;

  // Builds the screen under canvas, hidden.
  static LevelFailedScreen& Build(engine::Transform& canvas);

  // The restart button's handler: hides the screen, then restarts the level.
  void RestartLevel();

  const engine::Tween& ButtonPulse() const { return buttonPulse; }
  const engine::Sequence& EmojiWobble() const { return emojiWobble; }

  void Start() override;
  void OnDestroy() override;

 private:
  engine::Tween buttonPulse;
  engine::Sequence emojiWobble;
};

}  // namespace game_ui
