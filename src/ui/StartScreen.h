#pragma once
// The screen over the level at launch: the title, the level, the player's coins and a pulsing
// "Tap to start". A tap anywhere on it dismisses it; the level is already running below.
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "ui/CoinCount.h"
#include "ui/UIScreen.h"

namespace game_ui {

class StartScreen : public UIScreen {
 public:
  engine::Ref<engine::GameObject> tapToStartContinue;
  engine::Ref<CoinCount> coinCountScript;
  engine::Ref<engine::Text> levelText;

  // Builds the screen under canvas, hidden.
  static StartScreen& Build(engine::Transform& canvas);

  // Shows the coins at once and "Level <levelIndex + 1>".
  void Setup(int levelIndex, int totalCoins);
  // The screen's own press: hides it.
  void TapToStart();

  // The prompt pulse; it runs for the screen's whole life once first shown.
  const engine::Tween& PromptPulse() const { return promptPulse; }

  void Start() override;
  void OnDestroy() override;

 private:
  engine::Tween promptPulse;
};

}  // namespace game_ui
