/*
 * Lays out the start screen, fills in its numbers and dismisses it on a press. Build creates the
 * widgets first and adds the StartScreen component last, handing it references to the prompt, the
 * coin counter and the level text. Setup writes through two of those references, so it needs a
 * built screen. A press reaches TapToStart through the button on the root, while Start and
 * OnDestroy begin and end the prompt's endless pulse.
 */
#include "ui/StartScreen.h"

#include <cstdint>
#include <string>

#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "ui/ScreenLayout.h"
#include "content/Palette.h"

namespace game_ui {

namespace palette = content::palette;
using engine::Vec2;

StartScreen& StartScreen::Build(engine::Transform& canvas) {
  engine::GameObject& root = layout::AddScreenRoot(canvas, "StartScreen");
  engine::Transform& screen = root.GetTransform();
  // An invisible catcher over the whole screen: any tap starts, and none reaches the level.
  auto& catcher = root.AddComponent<engine::Image>();
  // A light veil over the level and the in-game screen below, which keep running.
  catcher.color = palette::kUiPanelDark.WithAlpha(0.35f).ToVec4();
  // The button shares the root with the full-screen image. The band, the pill and the prompt's
  // panel laid over it turn catchesInput off, so a press on them still lands here.
  auto& press = root.AddComponent<engine::Button>();

  // The top strip is translucent so the stall shows through; the middle stays clear.
  engine::RectLayout& top =
      layout::AddRect(screen, "TopStrip", Vec2(0, 1), Vec2(0.5f, 1), Vec2(0), Vec2(0, 430));
  // Now the anchors span the parent's top edge: width 0 in sizeDelta means exactly as wide as the
  // parent, while the height stays 430. The pivot at the top makes the strip hang down from that
  // edge.
  top.anchorMax = Vec2(1, 1);
  auto& band = top.GetGameObject().AddComponent<engine::Image>();
  band.color = palette::kUiPanelDark.WithAlpha(0.92f).ToVec4();
  band.catchesInput = false;

  // Title, level and coins hang from the strip's top centre, so a negative y is the distance down
  // to their top edge. They take 40 to 170, 180 to 270 and 295 to 395 of the strip's 430; a taller
  // row must push down those after it.
  engine::RectLayout& titleRect = layout::AddRect(top.GetTransform(), "Title", Vec2(0.5f, 1),
                                                  Vec2(0.5f, 1), Vec2(0, -40), Vec2(1000, 130));
  engine::Text& title = layout::AddLabel(titleRect.GetTransform(), "Text", "Curbside Kitchen",
                                         104.0f, palette::kUiTextLight);
  auto& titleShadow = title.GetGameObject().AddComponent<engine::Shadow>();
  titleShadow.color = palette::kUiShadow.ToVec4();
  titleShadow.offset = Vec2(4, -6);

  engine::RectLayout& levelRect = layout::AddRect(top.GetTransform(), "Level", Vec2(0.5f, 1),
                                                  Vec2(0.5f, 1), Vec2(0, -180), Vec2(800, 90));
  engine::Text& level =
      layout::AddLabel(levelRect.GetTransform(), "Text", "Level 1", 64.0f, palette::kUiAccent);

  // The coins: an icon and the number, on a pill, centred under the level.
  engine::RectLayout& coins = layout::AddRect(top.GetTransform(), "Coins", Vec2(0.5f, 1),
                                              Vec2(0.5f, 1), Vec2(0, -295), Vec2(420, 100));
  auto& pill = coins.GetGameObject().AddComponent<engine::Image>();
  pill.color = palette::kUiPanel.WithAlpha(0.92f).ToVec4();
  pill.catchesInput = false;
  // Measured from the pill's centre, the icon covers -188 to -112 and the number's rect -110 to
  // 190, inside a pill that reaches from -210 to 210. A larger icon would run into the number.
  layout::AddCoinIcon(coins.GetTransform(), "CoinIcon", Vec2(-150, 0), 76.0f);
  engine::RectLayout& countRect = layout::AddRect(coins.GetTransform(), "Count", Vec2(0.5f),
                                                  Vec2(0.5f), Vec2(40, 0), Vec2(300, 90));
  engine::Text& count =
      layout::AddLabel(countRect.GetTransform(), "Text", "0", 60.0f, palette::kUiText);
  auto& coinCount = countRect.GetGameObject().AddComponent<CoinCount>();
  coinCount.coinText = count;

  // The prompt sits low, over the street, and pulses about its centre.
  engine::RectLayout& prompt = layout::AddRect(screen, "TapToStart", Vec2(0.5f, 0), Vec2(0.5f),
                                               Vec2(0, 300), Vec2(760, 170));
  auto& promptBack = prompt.GetGameObject().AddComponent<engine::Image>();
  promptBack.color = palette::kUiAccent.ToVec4();
  promptBack.catchesInput = false;
  auto& promptShadow = prompt.GetGameObject().AddComponent<engine::Shadow>();
  promptShadow.color = palette::kUiShadow.ToVec4();
  promptShadow.offset = Vec2(6, -10);
  layout::AddLabel(prompt.GetTransform(), "Text", "Tap to start", 84.0f, palette::kUiTextLight);

  auto& startScreen = root.AddComponent<StartScreen>();
  startScreen.tapToStartContinue = prompt.GetGameObject();
  startScreen.coinCountScript = coinCount;
  startScreen.levelText = level;
  // The handler holds a Ref rather than a plain reference, so a press that arrives after the
  // component is gone finds null and does nothing.
  press.AddClickHandler([self = engine::Ref<StartScreen>(startScreen)] {
    if (StartScreen* s = self.Get()) s->TapToStart();
  });
  return startScreen;
}

// The references are used without a null check, so the linked widgets must still exist. The index
// counts from zero and is widened to 64 bits before the 1 is added, so even the largest int,
// 2147483647, gives "Level 2147483648" instead of overflowing.
void StartScreen::Setup(int levelIndex, int totalCoins) {
  coinCountScript->Setup(totalCoins);
  levelText->text = "Level " + std::to_string(static_cast<int64_t>(levelIndex) + 1);
}

void StartScreen::TapToStart() { Hide(); }

// The prompt grows to 1.1 times its size in one second and shrinks back in the next, so a full
// pulse takes two. Loop count -1 repeats it without end, which is why OnDestroy has to stop it.
// Without a prompt no tween is made.
void StartScreen::Start() {
  engine::GameObject* prompt = tapToStartContinue.Get();
  if (prompt == nullptr) return;
  promptPulse = GetWorld()
                    .GetSystem<engine::TweenSystem>()
                    .ScaleTo(prompt->GetTransform(), engine::Vec3(1.1f), 1.0f)
                    .SetEase(engine::Ease::InOutSine)
                    .SetLoops(-1, engine::LoopType::Yoyo);
}

// The tween is found by its target, the prompt's transform. If the prompt has already gone there
// is no transform to look it up by, and nothing is done.
void StartScreen::OnDestroy() {
  if (engine::GameObject* prompt = tapToStartContinue.Get()) {
    GetWorld().GetSystem<engine::TweenSystem>().Kill(prompt->GetTransform(), false);
  }
}

}  // namespace game_ui
