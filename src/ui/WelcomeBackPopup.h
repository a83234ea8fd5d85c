#pragma once
// The "welcome back" popup: the coins the stall earned while the player was away, over a dim
// layer that takes every finger (the kitchen is not tapped through it). Collect, or a tap on
// the dim layer, closes it, fires the coins at the in-game coin counter and hands the amount
// to whoever showed it, which adds it to the saved coins.
//
// The coins fly from a layer of their own beside the popup, so they stay in flight once the
// popup has gone.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/CurrencyCannon.h"

namespace game_ui {

class WelcomeBackPopup : public engine::Component {
 public:
  engine::Ref<engine::GameObject> popup;  // the dim layer and its card
  engine::Ref<engine::Text> amountText;
  engine::Ref<engine::Button> collectButton;
  engine::Ref<CurrencyCannon> currencyCannon;
  float coinFlightSeconds = 0.8f;

  // Builds it under canvas, hidden; the coins fly to coinTarget (on the same canvas).
  static WelcomeBackPopup& Build(engine::Transform& canvas,
                                 engine::Ref<engine::GameObject> coinTarget);

  // Shows `coins` as earned, or, already up, the new amount; onCollect runs once, when closed.
  void Show(int32_t coins, std::function<void()> onCollect);
  // The close: hides the popup, fires the coins and runs the collect handler.
  void Collect();

  bool IsShown() const;
  int32_t Coins() const { return coins; }
  // What the amount label says, e.g. "+1.23K".
  std::string AmountLabel() const;

 private:
  int32_t coins = 0;
  std::function<void()> onCollect;
};

}  // namespace game_ui
