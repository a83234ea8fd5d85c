/*
 * Assembles an upgrade card from rectangles, labels and shapes, then keeps its words, marks and
 * colours in step with the last state it was given. Build creates the parts, hands references to
 * the component, remembers their colours and finishes with a first update. Later updates set the
 * texts, choose which marks in the price strip are active, and end in ApplyLook, which recolours
 * from the remembered looks. The looks have to be taken while the art still has its enabled
 * colours, because ApplyLook overwrites them.
 */
#include "ui/UpgradeButton.h"

#include <algorithm>
#include <string>

#include "content/Palette.h"
#include "engine/core/NumberText.h"
#include "engine/scene/World.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Shadow.h"
#include "ui/InGameWidgets.h"

namespace game_ui {

namespace {

using content::PurchaseRefusal;
using engine::Vec2;
using engine::Vec4;
namespace palette = content::palette;

constexpr float kPriceFontSize = 44.0f;
constexpr float kReasonFontSize = 30.0f;
// What fits the price strip's text column on one line at the reason's size.
constexpr size_t kReasonLineLength = 13;

// Halfway between the colour's own grey and the disabled grey: the art stays readable but
// plainly switched off.
Vec4 Greyed(Vec4 color) {
  // Weighted brightness, with green counting most. Pure red gives 0.299, so with a grey of g the
  // result is 0.1495 + 0.5g. Only the x channel of the grey is read, which relies on that colour
  // being neutral. Alpha is kept, so see-through art stays see-through.
  const float luma = 0.299f * color.x + 0.587f * color.y + 0.114f * color.z;
  const Vec4 grey = palette::kUiGreyed.ToVec4();
  const float mixed = 0.5f * luma + 0.5f * grey.x;
  return Vec4(mixed, mixed, mixed, color.w);
}

// Walks the tree depth first, each parent before its children, appending to the lists without
// clearing them. One object can add both an image and a text. Nothing here tests for active
// objects, so marks that are hidden at the time are not skipped.
void Collect(engine::GameObject& object, std::vector<engine::Image*>& images,
             std::vector<engine::Text*>& texts) {
  if (auto* image = object.GetComponent<engine::Image>()) images.push_back(image);
  if (auto* text = object.GetComponent<engine::Text>()) texts.push_back(text);
  for (engine::Transform* child : object.GetTransform().Children()) {
    Collect(child->GetGameObject(), images, texts);
  }
}

// A padlock in a 48 x 48 box: a shackle of three bars over a body with a keyhole.
engine::RectLayout& AddLock(engine::Transform& parent, std::vector<engine::Image*>& parts) {
  using widgets::AddShape;
  // Same anchor, offset and size as the coin in Build: the two share one spot, and UpdateButton
  // never activates both.
  engine::RectLayout& lock = widgets::AddRect(parent, "Lock", Vec2(0, 0.5f), Vec2(0, 0.5f),
                                              Vec2(0.5f), Vec2(44, 0), Vec2(48));
  engine::Transform& t = lock.GetTransform();
  const engine::Color light = palette::kUiTextLight;
  // The side bars span y 0 to 20 and the body's top edge is at 6, so they sink 6 units into it.
  // The top bar's 28 units match their outer edges at -14 and 14.
  parts.push_back(&AddShape(t, "ShackleLeft", Vec2(-11, 10), Vec2(6, 20), light));
  parts.push_back(&AddShape(t, "ShackleRight", Vec2(11, 10), Vec2(6, 20), light));
  parts.push_back(&AddShape(t, "ShackleTop", Vec2(0, 19), Vec2(28, 6), light));
  parts.push_back(&AddShape(t, "Body", Vec2(0, -8), Vec2(36, 28), light));
  parts.push_back(&AddShape(t, "Keyhole", Vec2(0, -8), Vec2(6, 12), palette::kUiButtonDisabled));
  return lock;
}

}  // namespace

// Lengths are bytes, not glyphs. The chosen space is replaced, not added to, so the length stays
// the same. There is at most one break: a half may still exceed perLine, and a text without spaces
// comes back whole.
std::string TwoLines(std::string_view text, size_t perLine) {
  std::string line(text);
  if (line.size() <= perLine) return line;
  const size_t middle = line.size() / 2;
  size_t best = std::string::npos;
  // For "needs a level-1 chef" (20 characters, limit 13) the middle is 10 and the spaces are at 5,
  // 7 and 15, at distances 5, 3 and 5. The break goes to 7, giving lines of 7 and 12. On a tie the
  // earlier space wins, since the comparison is strict.
  for (size_t at = line.find(' '); at != std::string::npos; at = line.find(' ', at + 1)) {
    // Subtracts the smaller from the larger because size_t would wrap around below zero.
    const auto distance = [middle](size_t i) { return i > middle ? i - middle : middle - i; };
    if (best == std::string::npos || distance(at) < distance(best)) best = at;
  }
  if (best != std::string::npos) line[best] = '\n';
  return line;
}

UpgradeButton& UpgradeButton::Build(engine::Transform& parent, const std::string& name,
                                    const std::string& title,
                                    const std::function<void(engine::Transform&)>& drawIcon) {
  using widgets::AddRect;
  engine::RectLayout& card = widgets::AddFill(parent, name);
  engine::GameObject& object = card.GetGameObject();
  engine::Transform& t = card.GetTransform();
  auto& cardImage = object.AddComponent<engine::Image>();
  cardImage.color = palette::kUiPanel.ToVec4();
  auto& shadow = object.AddComponent<engine::Shadow>();
  shadow.color = palette::kUiShadow.ToVec4();
  shadow.offset = Vec2(5.0f, -7.0f);
  auto& pressable = object.AddComponent<engine::Button>();

  engine::RectLayout& titleRect =
      AddRect(t, "Title", Vec2(0, 1), Vec2(1, 1), Vec2(0.5f, 1), Vec2(0, -6), Vec2(-12, 52));
  engine::Text& titleLabel =
      widgets::AddLabel(titleRect.GetTransform(), "Label", title, 36.0f, palette::kUiText);

  // Between the title and the price strip.
  engine::RectLayout& middle =
      AddRect(t, "Middle", Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0, 12), Vec2(0, -146));
  engine::RectLayout& icon = AddRect(middle.GetTransform(), "Icon", Vec2(0.28f, 0.5f),
                                     Vec2(0.28f, 0.5f), Vec2(0.5f), Vec2(0), Vec2(100));
  // Runs at once and without a check, so drawIcon must not be empty. Drawing before AddLooks is
  // what lets the icon's images be greyed with the rest.
  drawIcon(icon.GetTransform());
  engine::RectLayout& levelRect = AddRect(middle.GetTransform(), "Level", Vec2(0.52f, 0),
                                          Vec2(1, 1), Vec2(0.5f), Vec2(-6, 0), Vec2(0));
  engine::Text& level =
      widgets::AddLabel(levelRect.GetTransform(), "Label", "Lvl. 0", 34.0f, palette::kUiText);

  // The strip ends 80 units above the card's bottom (10 + 70) and the title 58 below its top (6 +
  // 52). The middle's inset of 146, shifted up by 12, leaves 85 and 61, so it clears both. Change
  // these numbers together.
  engine::RectLayout& pill =
      AddRect(t, "Price", Vec2(0, 0), Vec2(1, 0), Vec2(0.5f, 0), Vec2(0, 10), Vec2(-20, 70));
  auto& pillImage = pill.GetGameObject().AddComponent<engine::Image>();
  pillImage.color = palette::kUiButton.ToVec4();
  engine::RectLayout& coin = AddRect(pill.GetTransform(), "Coin", Vec2(0, 0.5f), Vec2(0, 0.5f),
                                     Vec2(0.5f), Vec2(44, 0), Vec2(48));
  widgets::AddCoin(coin.GetTransform(), "Icon", Vec2(0), 48.0f);
  // Too few coins: the coin struck through, beside a price in the "too dear" colour.
  engine::Image& strike = widgets::AddShape(coin.GetTransform(), "Strike", Vec2(0), Vec2(64, 9),
                                            palette::kUiTextShort, -45.0f);
  std::vector<engine::Image*> lockParts;
  engine::RectLayout& lock = AddLock(pill.GetTransform(), lockParts);
  engine::RectLayout& moneyRect = AddRect(pill.GetTransform(), "Money", Vec2(0), Vec2(1),
                                          Vec2(0.5f), Vec2(30, 0), Vec2(-60, 0));
  // Price and reason fill the same rectangle; UpdateButton activates one and deactivates the
  // other.
  engine::Text& money = widgets::AddLabel(moneyRect.GetTransform(), "Label", "0", kPriceFontSize,
                                          palette::kUiTextLight);
  engine::Text& reason = widgets::AddLabel(moneyRect.GetTransform(), "Reason", "",
                                           kReasonFontSize, palette::kUiTextLight);

  auto& upgrade = object.AddComponent<UpgradeButton>();
  upgrade.button = pressable;
  upgrade.levelText = level;
  upgrade.moneyText = money;
  upgrade.moneyIcon = coin.GetGameObject();
  upgrade.lockIcon = lock.GetGameObject();
  upgrade.reasonText = reason;
  upgrade.coinStrike = strike.GetGameObject();
  upgrade.titleText = titleLabel;
  upgrade.background = cardImage;
  upgrade.pricePill = pillImage;
  // The refusal's own marks keep their colours: they only show on a refused button.
  upgrade.AddLook(strike, palette::kUiTextShort);
  // Each lock part gets its present colour as its disabled colour too. AddLooks below then finds
  // the strike and these parts already remembered and adds no grey for them.
  for (engine::Image* part : lockParts) {
    const Vec4 c = part->color;
    upgrade.AddLook(*part, engine::Color(c.x, c.y, c.z, c.w));
  }
  upgrade.AddLooks(object);
  // Everything was built active, so this first update also hides the lock, the strike and the
  // reason. The price is 0 rather than -1, which keeps the coin showing.
  upgrade.UpdateButton(0, 0, PurchaseRefusal::None, {});
  return upgrade;
}

void UpgradeButton::UpdateButton(int32_t currentLevel, int32_t nextPrice, bool active) {
  // Paused matches neither the rule case nor the too-few-coins case, so false brings no lock and
  // no strike.
  UpdateButton(currentLevel, nextPrice, active ? PurchaseRefusal::None : PurchaseRefusal::Paused,
               {});
}

void UpgradeButton::UpdateButton(int32_t currentLevel, int32_t nextPrice,
                                 PurchaseRefusal refusal, std::string_view ruleShortfall) {
  const bool hasNext = nextPrice != -1;
  // A rule with no words of its own is only switched off.
  const bool byRule = refusal == PurchaseRefusal::Rule && !ruleShortfall.empty();
  if (engine::Text* money = moneyText.Get()) {
    money->text = hasNext ? engine::FormatNumber(nextPrice) : "Max";
    money->GetGameObject().SetActive(!byRule);
  }
  if (engine::Text* reason = reasonText.Get()) {
    reason->text = byRule ? TwoLines(ruleShortfall, kReasonLineLength) : std::string();
    reason->GetGameObject().SetActive(byRule);
  }
  // The coin goes both at the last level and when the lock needs its place.
  if (engine::GameObject* icon = moneyIcon.Get()) icon->SetActive(hasNext && !byRule);
  if (engine::GameObject* lock = lockIcon.Get()) lock->SetActive(byRule);
  // The strike is a child of the coin, so it cannot be seen while the coin is inactive, even if it
  // is switched on here.
  if (engine::GameObject* strike = coinStrike.Get())
    strike->SetActive(refusal == PurchaseRefusal::TooFewCoins);
  if (engine::Text* level = levelText.Get()) level->text = "Lvl. " + std::to_string(currentLevel);
  // Only the refusal decides this. A price of -1 changes the words but does not disable the
  // button, so the caller must pass a refusal with it.
  if (engine::Button* pressable = button.Get())
    pressable->interactable = refusal == PurchaseRefusal::None;
  ApplyLook(refusal);
}

void UpgradeButton::AddLooks(engine::GameObject& root) {
  std::vector<engine::Image*> foundImages;
  std::vector<engine::Text*> foundTexts;
  Collect(root, foundImages, foundTexts);
  for (engine::Image* image : foundImages) {
    // Matched by address, so calling this again after adding art picks up just the new images.
    // Without the check, a second call on a disabled button would record grey as the enabled
    // colour.
    const bool known = std::any_of(images.begin(), images.end(),
                                   [image](const ImageLook& l) { return l.image.Get() == image; });
    if (!known) images.push_back(ImageLook{*image, image->color, Greyed(image->color)});
  }
  for (engine::Text* text : foundTexts) {
    const bool known = std::any_of(texts.begin(), texts.end(),
                                   [text](const TextLook& l) { return l.text.Get() == text; });
    if (!known) texts.push_back(TextLook{*text, text->color});
  }
}

void UpgradeButton::AddLook(engine::Image& image, engine::Color disabled) {
  // Adds without looking for an earlier entry. If an image is listed twice, the later entry
  // decides its colour, since ApplyLook goes through the list in order.
  images.push_back(ImageLook{image, image.color, disabled.ToVec4()});
}

void UpgradeButton::ApplyLook(PurchaseRefusal refusal) {
  shownRefusal = refusal;
  const bool active = refusal == PurchaseRefusal::None;
  // Sets colours outright instead of adjusting them, so repeated calls do not darken anything. A
  // colour put on a remembered image from elsewhere lasts until the next call. Entries whose image
  // is gone are skipped.
  for (const ImageLook& look : images) {
    if (engine::Image* image = look.image.Get())
      image->color = active ? look.enabled : look.disabled;
  }
  // Labels keep their full colour: a switched-off button is shown by its grey art and its
  // words, never by text too faint to read.
  for (const TextLook& look : texts) {
    if (engine::Text* text = look.text.Get()) text->color = look.enabled;
  }
  const bool tooDear = refusal == PurchaseRefusal::TooFewCoins;
  // Has to follow the image loop: the pill is among the remembered images and would otherwise end
  // up with its ordinary grey. Paused and rule refusals both take the disabled colour.
  if (engine::Image* pill = pricePill.Get()) {
    pill->color = (active    ? palette::kUiButton
                   : tooDear ? palette::kUiPillShort
                             : palette::kUiButtonDisabled)
                      .ToVec4();
  }
  // No branch is needed to undo this, as the text loop above restores the price's own colour on
  // each call.
  if (engine::Text* money = moneyText.Get(); money != nullptr && tooDear)
    money->color = palette::kUiTextShort.ToVec4();
}

}  // namespace game_ui
