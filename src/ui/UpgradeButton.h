#pragma once
// One of the in-game screen's six upgrade buttons: it shows the upgrade's level and the next
// level's price (or "Max"), and is pressable exactly when the director says so. A disabled
// button greys its images and dims its labels, so the player sees why a press does nothing.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game_ui {

class UpgradeButton : public engine::Component {
 public:
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Text> levelText;
  engine::Ref<engine::Text> moneyText;
  engine::Ref<engine::GameObject> moneyIcon;

  // Builds a button card filling `parent` (name on top, icon and level in the middle, price
  // at the bottom); drawIcon draws the icon into a 120 x 120 box.
  static UpgradeButton& Build(engine::Transform& parent, const std::string& name,
                              const std::string& title,
                              const std::function<void(engine::Transform&)>& drawIcon);

  // Shows "Lvl. " + currentLevel and the price, or "Max" without the coin when nextPrice is
  // -1; active decides whether it can be pressed.
  void UpdateButton(int32_t currentLevel, int32_t nextPrice, bool active);

  // Remembers how every image and label below `root` looks enabled, so a disabled button can
  // grey it and an enabled one restore it. An image already remembered keeps its look.
  void AddLooks(engine::GameObject& root);
  // The same for one image, with the colour it takes while disabled.
  void AddLook(engine::Image& image, engine::Color disabled);

  engine::Text* TitleText() const { return titleText.Get(); }
  engine::Image* Background() const { return background.Get(); }
  engine::Image* PricePill() const { return pricePill.Get(); }

 private:
  struct ImageLook {
    engine::Ref<engine::Image> image;
    engine::Vec4 enabled;
    engine::Vec4 disabled;
  };
  struct TextLook {
    engine::Ref<engine::Text> text;
    engine::Vec4 enabled;
  };

  void ApplyLook(bool active);

  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Image> background;
  engine::Ref<engine::Image> pricePill;
  std::vector<ImageLook> images;
  std::vector<TextLook> texts;
};

}  // namespace game_ui
