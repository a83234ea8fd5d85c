/*
 * Builds and runs the screen shown when time runs out: a dimmed backdrop, a title, a hint, a sad
 * face and a restart button. Build makes the widgets first, then adds the component and hands it
 * the button and the face, which Start sets moving with endless tweens. A press hides the screen
 * and passes the restart on to GameControls. OnDestroy stops the tweens, whose handles the
 * component keeps for that purpose.
 */
#include "ui/LevelFailedScreen.h"

#include "engine/render/MotionPreference.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "ui/GameControls.h"
#include "ui/ScreenLayout.h"
#include "content/Palette.h"

namespace game_ui {

namespace palette = content::palette;
using engine::Vec2;

namespace {

// A sad face from discs and bars, `diameter` across, centred in its parent.
engine::RectLayout& AddSadFace(engine::Transform& parent, float diameter) {
  // The features are children of this outer disc, so turning it in the wobble carries the whole
  // face. Their sizes and offsets are fractions of the diameter and scale with it.
  engine::RectLayout& face =
      layout::AddDisc(parent, "Emoji", Vec2(0, 20), diameter, palette::kCoinShade);
  engine::Transform& f = face.GetTransform();
  layout::AddDisc(f, "Face", Vec2(0), diameter * 0.92f, palette::kCoinGold);
  const float eye = diameter * 0.13f;
  layout::AddDisc(f, "LeftEye", Vec2(-diameter * 0.18f, diameter * 0.1f), eye, palette::kCharcoal);
  layout::AddDisc(f, "RightEye", Vec2(diameter * 0.18f, diameter * 0.1f), eye, palette::kCharcoal);
  // A frown: a flat top bar with its ends turned down.
  const Vec2 bar(diameter * 0.2f, diameter * 0.06f);
  const float mouthY = -diameter * 0.2f;
  layout::AddShape(f, "Mouth", Vec2(0, mouthY), bar, palette::kCharcoal);
  // The left end turns by +40 degrees and the right by -40, which drops the outer tip of each. At
  // diameter 300 the bars are 60 long and the ends sit 45 out and 12 lower, so their inner tips
  // still overlap the middle bar.
  for (const float side : {-1.0f, 1.0f}) {
    engine::RectLayout& end =
        layout::AddShape(f, "MouthEnd", Vec2(side * diameter * 0.15f, mouthY - diameter * 0.04f),
                         bar, palette::kCharcoal);
    end.GetTransform().SetLocalEulerAngles(engine::Vec3(0, 0, side * -40.0f));
  }
  layout::AddShape(f, "Tear", Vec2(diameter * 0.24f, -diameter * 0.04f),
                   Vec2(diameter * 0.07f, diameter * 0.14f), palette::kTruckWindow);
  return face;
}

}  // namespace

LevelFailedScreen& LevelFailedScreen::Build(engine::Transform& canvas) {
  engine::GameObject& root = layout::AddScreenRoot(canvas, "LevelFailedScreen");
  engine::Transform& screen = root.GetTransform();
  // The level stops mattering here: dim it, and keep taps from reaching it.
  root.AddComponent<engine::Image>().color = palette::kUiPanelDark.WithAlpha(0.7f).ToVec4();

  engine::RectLayout& titleRect = layout::AddRect(screen, "Title", Vec2(0.5f, 1), Vec2(0.5f, 1),
                                                  Vec2(0, -110), Vec2(1000, 150));
  engine::Text& title = layout::AddLabel(titleRect.GetTransform(), "Text", "Out of time!", 110.0f,
                                         palette::kUiAccent);
  auto& titleShadow = title.GetGameObject().AddComponent<engine::Shadow>();
  titleShadow.color = palette::kUiShadow.ToVec4();
  titleShadow.offset = Vec2(4, -6);
  engine::RectLayout& hintRect =
      layout::AddRect(screen, "Hint", Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(0, -260), Vec2(1000, 80));
  layout::AddLabel(hintRect.GetTransform(), "Text", "The customers went home hungry", 48.0f,
                   palette::kUiTextLight);

  engine::RectLayout& face = AddSadFace(screen, 300.0f);

  engine::Button& restart = layout::AddBigButton(screen, "TryAgain", "Try again", 170.0f,
                                                 Vec2(620, 170), palette::kUiButton);

  auto& failed = root.AddComponent<LevelFailedScreen>();
  failed.button = restart.GetGameObject();
  failed.emoji = face.GetGameObject();
  // The handler holds a Ref and looks it up on each click, so a press after the screen is gone
  // does nothing.
  restart.AddClickHandler([self = engine::Ref<LevelFailedScreen>(failed)] {
    if (LevelFailedScreen* s = self.Get()) s->RestartLevel();
  });
  return failed;
}

void LevelFailedScreen::RestartLevel() {
  Hide();
  GetWorld().GetSystem<GameControls>().RestartLevel();
}

void LevelFailedScreen::Start() {
  auto& tweens = GetWorld().GetSystem<engine::TweenSystem>();
  // Swells to 1.2 in one second and back in the next, without end. This pulse runs even when less
  // motion is asked for.
  if (engine::GameObject* pressed = button.Get()) {
    buttonPulse = tweens.ScaleTo(pressed->GetTransform(), engine::Vec3(1.2f), 1.0f)
                      .SetEase(engine::Ease::InOutSine)
                      .SetLoops(-1, engine::LoopType::Yoyo);
  }
  // The face's wobble is a shake: left out when less motion is asked for.
  engine::GameObject* face = emoji.Get();
  if (face != nullptr && !GetWorld().GetSystem<engine::MotionPreference>().Reduced()) {
    // One pass lasts 2.3 s: a snap to -10 degrees, 6 x 0.3 s of swinging and a 0.5 s rest. Keep
    // the number of legs even: with five, the face would stop at +10 and jump 20 degrees when the
    // next pass begins.
    engine::Transform& turned = face->GetTransform();
    // Six 0.3 s legs end back at -10 degrees, so every pass starts where the last one ended.
    emojiWobble = tweens.CreateSequence()
                      .Append(tweens.LocalRotateTo(turned, engine::Vec3(0, 0, -10), 0.0f))
                      .Append(tweens.LocalRotateTo(turned, engine::Vec3(0, 0, 10), 0.3f)
                                  .SetEase(engine::Ease::InOutSine)
                                  .SetLoops(6, engine::LoopType::Yoyo))
                      .AppendInterval(0.5f)
                      .SetLoops(-1);
  }
}

// Both tweens loop without end in the world's tween system, so they have to be stopped before the
// objects they move go away. Passing false stops them where they are instead of jumping to their
// end values.
void LevelFailedScreen::OnDestroy() {
  buttonPulse.Kill(false);
  emojiWobble.Kill(false);
}

}  // namespace game_ui
