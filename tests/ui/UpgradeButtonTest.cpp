// An upgrade button shows what the director says: level, price or "Max", and whether it can
// be pressed, greyed out when it cannot.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "support/WorldFixture.h"
#include "ui/UpgradeButton.h"
#include "content/Palette.h"

namespace {

using game_ui::UpgradeButton;
namespace palette = content::palette;

class UpgradeButtonTest : public testing_support::WorldFixture {
 protected:
  engine::GameObject& canvas = [this]() -> engine::GameObject& {
    engine::GameObject& object = world.CreateObject("Canvas");
    object.AddComponent<engine::Canvas>();
    return object;
  }();
  UpgradeButton& button =
      UpgradeButton::Build(canvas.GetTransform(), "Chef", "Chef", [](engine::Transform&) {});
};

struct Case {
  int level;
  int price;
  bool active;
  const char* money;
  bool coinShown;
  const char* levelLabel;
};

TEST_F(UpgradeButtonTest, ShowsLevelPriceOrMaxAndTheCoinOnlyBesideAPrice) {
  const Case cases[] = {
      {3, -1, false, "Max", false, "Lvl. 3"},
      {1, 250, true, "250", true, "Lvl. 1"},
      {0, 0, true, "0", true, "Lvl. 0"},  // free is still a price
      {2, 1234567, false, "1234567", true, "Lvl. 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.money);
    button.UpdateButton(c.level, c.price, c.active);
    EXPECT_EQ(button.moneyText->text, c.money);
    EXPECT_EQ(button.moneyIcon->ActiveSelf(), c.coinShown);
    EXPECT_EQ(button.levelText->text, c.levelLabel);
    EXPECT_EQ(button.button->interactable, c.active);
    EXPECT_EQ(button.button->Click(), c.active);
  }
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(UpgradeButtonTest, ADisabledButtonIsGreyedAndAnEnabledOneGetsItsColoursBack) {
  const engine::Vec4 card = button.Background()->color;
  const engine::Vec4 title = button.TitleText()->color;
  ASSERT_EQ(button.PricePill()->color, palette::kUiButton.ToVec4());

  button.UpdateButton(1, 100, false);
  EXPECT_EQ(button.PricePill()->color, palette::kUiButtonDisabled.ToVec4());
  const engine::Vec4 greyCard = button.Background()->color;
  EXPECT_NE(greyCard, card);
  EXPECT_FLOAT_EQ(greyCard.x, greyCard.y);  // no colour left
  EXPECT_FLOAT_EQ(greyCard.y, greyCard.z);
  EXPECT_LT(button.TitleText()->color.w, title.w);
  EXPECT_LT(button.moneyText->color.w, 1.0f);

  button.UpdateButton(1, 100, false);  // twice disabled stays as grey, not greyer
  EXPECT_EQ(button.Background()->color, greyCard);

  button.UpdateButton(1, 100, true);
  EXPECT_EQ(button.PricePill()->color, palette::kUiButton.ToVec4());
  EXPECT_EQ(button.Background()->color, card);
  EXPECT_EQ(button.TitleText()->color, title);
}

}  // namespace
