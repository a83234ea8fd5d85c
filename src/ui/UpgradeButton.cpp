#include "ui/UpgradeButton.h"

#include <algorithm>
#include <string>

#include "engine/scene/World.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Shadow.h"
#include "ui/InGameWidgets.h"
#include "content/Palette.h"

namespace game_ui {

namespace {

using engine::Vec2;
using engine::Vec4;
namespace palette = content::palette;

constexpr float kDimmedTextAlpha = 0.55f;

// Halfway between the colour's own grey and the disabled grey: the art stays readable but
// plainly switched off.
Vec4 Greyed(Vec4 color) {
  const float luma = 0.299f * color.x + 0.587f * color.y + 0.114f * color.z;
  const Vec4 grey = palette::kUiButtonDisabled.ToVec4();
  const float mixed = 0.5f * luma + 0.5f * grey.x;
  return Vec4(mixed, mixed, mixed, color.w);
}

void Collect(engine::GameObject& object, std::vector<engine::Image*>& images,
             std::vector<engine::Text*>& texts) {
  if (auto* image = object.GetComponent<engine::Image>()) images.push_back(image);
  if (auto* text = object.GetComponent<engine::Text>()) texts.push_back(text);
  for (engine::Transform* child : object.GetTransform().Children()) {
    Collect(child->GetGameObject(), images, texts);
  }
}

}  // namespace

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
  drawIcon(icon.GetTransform());
  engine::RectLayout& levelRect = AddRect(middle.GetTransform(), "Level", Vec2(0.52f, 0),
                                          Vec2(1, 1), Vec2(0.5f), Vec2(-6, 0), Vec2(0));
  engine::Text& level =
      widgets::AddLabel(levelRect.GetTransform(), "Label", "Lvl. 0", 34.0f, palette::kUiText);

  engine::RectLayout& pill =
      AddRect(t, "Price", Vec2(0, 0), Vec2(1, 0), Vec2(0.5f, 0), Vec2(0, 10), Vec2(-20, 70));
  auto& pillImage = pill.GetGameObject().AddComponent<engine::Image>();
  pillImage.color = palette::kUiButton.ToVec4();
  engine::RectLayout& coin = AddRect(pill.GetTransform(), "Coin", Vec2(0, 0.5f), Vec2(0, 0.5f),
                                     Vec2(0.5f), Vec2(44, 0), Vec2(48));
  widgets::AddCoin(coin.GetTransform(), "Icon", Vec2(0), 48.0f);
  engine::RectLayout& moneyRect = AddRect(pill.GetTransform(), "Money", Vec2(0), Vec2(1),
                                          Vec2(0.5f), Vec2(30, 0), Vec2(-60, 0));
  engine::Text& money =
      widgets::AddLabel(moneyRect.GetTransform(), "Label", "0", 44.0f, palette::kUiTextLight);

  auto& upgrade = object.AddComponent<UpgradeButton>();
  upgrade.button = pressable;
  upgrade.levelText = level;
  upgrade.moneyText = money;
  upgrade.moneyIcon = coin.GetGameObject();
  upgrade.titleText = titleLabel;
  upgrade.background = cardImage;
  upgrade.pricePill = pillImage;
  upgrade.AddLook(pillImage, palette::kUiButtonDisabled);
  upgrade.AddLooks(object);
  return upgrade;
}

void UpgradeButton::UpdateButton(int32_t currentLevel, int32_t nextPrice, bool active) {
  const bool hasNext = nextPrice != -1;
  if (engine::Text* money = moneyText.Get())
    money->text = hasNext ? std::to_string(nextPrice) : "Max";
  if (engine::GameObject* icon = moneyIcon.Get()) icon->SetActive(hasNext);
  if (engine::Text* level = levelText.Get()) level->text = "Lvl. " + std::to_string(currentLevel);
  if (engine::Button* pressable = button.Get()) pressable->interactable = active;
  ApplyLook(active);
}

void UpgradeButton::AddLooks(engine::GameObject& root) {
  std::vector<engine::Image*> foundImages;
  std::vector<engine::Text*> foundTexts;
  Collect(root, foundImages, foundTexts);
  for (engine::Image* image : foundImages) {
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
  images.push_back(ImageLook{image, image.color, disabled.ToVec4()});
}

void UpgradeButton::ApplyLook(bool active) {
  for (const ImageLook& look : images) {
    if (engine::Image* image = look.image.Get())
      image->color = active ? look.enabled : look.disabled;
  }
  for (const TextLook& look : texts) {
    engine::Text* text = look.text.Get();
    if (text == nullptr) continue;
    text->color = look.enabled;
    if (!active) text->color.w *= kDimmedTextAlpha;
  }
}

}  // namespace game_ui
