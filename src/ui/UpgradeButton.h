#pragma once
// One of the in-game screen's six upgrade buttons: it shows the upgrade's level and the next
// level's price (or "Max"), and is pressable exactly when the director says so. A refused
// button says why, in words and shapes rather than colour alone: a lock and the kind's rule
// ("needs a level-1 chef"), "Max" at the last level, or a price that is too high (dark red on
// a pale pill, the coin struck through). Every label keeps at least 4.5:1 contrast.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "content/UpgradeKind.h"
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
  // The refusal's shapes and words: a lock with the rule's words, a stroke across the coin.
  engine::Ref<engine::GameObject> lockIcon;
  engine::Ref<engine::Text> reasonText;
  engine::Ref<engine::GameObject> coinStrike;

  // Builds a button card filling `parent` (name on top, icon and level in the middle, price
  // at the bottom); drawIcon draws the icon into a 120 x 120 box.
  static UpgradeButton& Build(engine::Transform& parent, const std::string& name,
                              const std::string& title,
                              const std::function<void(engine::Transform&)>& drawIcon);

  // Shows "Lvl. " + currentLevel and the price, or "Max" without the coin when nextPrice is
  // -1; active decides whether it can be pressed. A refusal given this way has no reason to
  // show: the button is only switched off.
  void UpdateButton(int32_t currentLevel, int32_t nextPrice, bool active);
  // The same, saying why a refused purchase is refused; ruleShortfall is what the kind's rule
  // lacks (shown for PurchaseRefusal::Rule).
  void UpdateButton(int32_t currentLevel, int32_t nextPrice, content::PurchaseRefusal refusal,
                    std::string_view ruleShortfall);

  // Remembers how every image and label below `root` looks enabled, so a disabled button can
  // grey it and an enabled one restore it. An image already remembered keeps its look.
  void AddLooks(engine::GameObject& root);
  // The same for one image, with the colour it takes while disabled.
  void AddLook(engine::Image& image, engine::Color disabled);

  engine::Text* TitleText() const { return titleText.Get(); }
  engine::Image* Background() const { return background.Get(); }
  engine::Image* PricePill() const { return pricePill.Get(); }
  // The refusal shown now; None while pressable.
  content::PurchaseRefusal Refusal() const { return shownRefusal; }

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

  void ApplyLook(content::PurchaseRefusal refusal);

  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Image> background;
  engine::Ref<engine::Image> pricePill;
  std::vector<ImageLook> images;
  std::vector<TextLook> texts;
  content::PurchaseRefusal shownRefusal = content::PurchaseRefusal::None;
};

// Splits a label over two lines at the space nearest its middle when it is longer than
// `perLine` characters; labels have no wrapping of their own.
std::string TwoLines(std::string_view text, size_t perLine);

}  // namespace game_ui
