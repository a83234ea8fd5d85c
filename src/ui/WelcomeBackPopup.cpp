/*
 * Builds the popup and runs its single cycle of showing an amount and collecting it. The component
 * sits on a root that stays active, with two children: the dim layer holding the card, which is
 * switched on and off, and the layer the coins fly in. Show stores the amount and handler and
 * activates the dim layer; Collect undoes that, launches the coins and calls the handler. The dim
 * layer's active flag is the only record of whether the popup is up.
 */
#include "ui/WelcomeBackPopup.h"

#include <algorithm>
#include <utility>

#include "content/Palette.h"
#include "engine/core/NumberText.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "simulation/director/DirectorLinks.h"
#include "ui/Currency.h"
#include "ui/ScreenLayout.h"

namespace game_ui {

namespace palette = content::palette;
using engine::Vec2;

namespace {

constexpr float kCoinDiameter = 64.0f;  // canvas units

}  // namespace

WelcomeBackPopup& WelcomeBackPopup::Build(engine::Transform& canvas,
                                          engine::Ref<engine::GameObject> coinTarget) {
  engine::GameObject& root = layout::AddScreenRoot(canvas, "WelcomeBack");

  engine::GameObject& dim = layout::AddScreenRoot(root.GetTransform(), "Popup");
  dim.AddComponent<engine::Image>().color = palette::kCharcoal.WithAlpha(0.55f).ToVec4();
  engine::Button& dimButton = dim.AddComponent<engine::Button>();

  engine::RectLayout& card = layout::AddRect(dim.GetTransform(), "Card", Vec2(0.5f), Vec2(0.5f),
                                             Vec2(0), Vec2(820, 760));
  card.GetGameObject().AddComponent<engine::Image>().color = palette::kUiPanel.ToVec4();
  auto& shadow = card.GetGameObject().AddComponent<engine::Shadow>();
  shadow.color = palette::kUiShadow.ToVec4();
  shadow.offset = Vec2(8, -12);
  engine::Transform& c = card.GetTransform();
  engine::RectLayout& title =
      layout::AddRect(c, "Title", Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(0, -40), Vec2(780, 90));
  layout::AddLabel(title.GetTransform(), "Label", "Welcome back!", 72.0f, palette::kUiText);
  engine::RectLayout& line =
      layout::AddRect(c, "Line", Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(0, -160), Vec2(780, 120));
  layout::AddLabel(line.GetTransform(), "Label", "While you were away,\nyour stall earned",
                   44.0f, palette::kUiText);
  engine::RectLayout& amount =
      layout::AddRect(c, "Amount", Vec2(0.5f), Vec2(0.5f), Vec2(0, -20), Vec2(700, 150));
  layout::AddCoinIcon(amount.GetTransform(), "CoinIcon", Vec2(-250, 0), 110.0f);
  engine::RectLayout& amountRect = layout::AddRect(amount.GetTransform(), "Count", Vec2(0.5f),
                                                   Vec2(0.5f), Vec2(60, 0), Vec2(520, 150));
  engine::Text& amountText =
      layout::AddLabel(amountRect.GetTransform(), "Label", "+0", 110.0f, palette::kCoinGold);
  engine::Button& collect =
      layout::AddBigButton(c, "Collect", "Collect", 40.0f, Vec2(440, 140), palette::kUiButton);

  // Beside the popup, not in it: the coins outlive its closing.
  engine::RectLayout& flight = layout::AddFill(root.GetTransform(), "CoinFlight");
  auto& cannon = flight.GetGameObject().AddComponent<CurrencyCannon>();
  cannon.currencyPrefab = Currency::MakePrefab(kCoinDiameter);
  cannon.minSpawnRadius = 60.0f;
  cannon.maxSpawnRadius = 180.0f;
  // The row with the amount is where the coins start. It belongs to the popup, so it is already
  // inactive when Collect calls Spawn.
  cannon.spawner = amount.GetGameObject();
  cannon.target = coinTarget;

  auto& welcome = root.AddComponent<WelcomeBackPopup>();
  welcome.popup = dim;
  welcome.amountText = amountText;
  welcome.collectButton = collect;
  welcome.currencyCannon = cannon;
  // A tap beside the card closes it as Collect does, as the game's other popups do.
  for (engine::Button* button : {&collect, &dimButton}) {
    // Holds a Ref rather than a pointer, so a click that comes after the component is gone does
    // nothing.
    button->AddClickHandler([self = engine::Ref<WelcomeBackPopup>(welcome)] {
      if (WelcomeBackPopup* popup = self.Get()) popup->Collect();
    });
  }
  dim.SetActive(false);  // not up until there is something to collect
  return welcome;
}

void WelcomeBackPopup::Show(int32_t amount, std::function<void()> collect) {
  // A negative amount counts as nothing: -5 shows "+0". Calling this while the popup is up
  // replaces the amount and the handler, and the earlier handler is dropped without being run.
  coins = std::max(amount, 0);
  onCollect = std::move(collect);
  if (engine::Text* label = amountText.Get()) label->text = "+" + engine::FormatNumber(coins);
  if (engine::GameObject* object = popup.Get()) object->SetActive(true);
}

void WelcomeBackPopup::Collect() {
  // The popup is hidden right below, so a second click in the same frame stops here and launches
  // no more coins.
  if (!IsShown()) return;
  if (engine::GameObject* object = popup.Get()) object->SetActive(false);
  // Must come before coins is reset, as it needs the amount. A zero amount is passed on like any
  // other.
  if (CurrencyCannon* cannon = currencyCannon.Get()) cannon->Spawn(coins, coinFlightSeconds);
  GetWorld().GetSystem<simulation::DirectorLinks>().Sounds().Cue(simulation::Sound::RewardCoins);
  // Once: a second close (the dim layer and the button in one frame) adds nothing.
  std::function<void()> collect = std::exchange(onCollect, {});
  // Cleared before the handler runs, so the handler may call Show again without its new amount
  // being wiped. It also means Coins() is already 0 inside the handler, which has to carry the
  // amount itself.
  coins = 0;
  if (collect) collect();
}

bool WelcomeBackPopup::IsShown() const {
  const engine::GameObject* object = popup.Get();
  // Looks at the object's own flag, not its parents', so the popup still counts as shown under an
  // inactive canvas.
  return object != nullptr && object->ActiveSelf();
}

// Collect leaves the label alone, so after closing this still gives the last amount while Coins()
// is 0.
std::string WelcomeBackPopup::AmountLabel() const {
  const engine::Text* label = amountText.Get();
  return label != nullptr ? label->text : std::string();
}

}  // namespace game_ui
