// An upgrade button shows what the director says: level, price or "Max", and whether it can
// be pressed, greyed out when it cannot.
#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "support/WorldFixture.h"
#include "ui/UpgradeButton.h"
#include "content/Palette.h"

namespace {

using content::PurchaseRefusal;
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
      {2, 1234567, false, "1.23M", true, "Lvl. 2"},  // as every number reads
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
  EXPECT_EQ(button.TitleText()->color, title) << "words stay at full strength";

  button.UpdateButton(1, 100, false);  // twice disabled stays as grey, not greyer
  EXPECT_EQ(button.Background()->color, greyCard);

  button.UpdateButton(1, 100, true);
  EXPECT_EQ(button.PricePill()->color, palette::kUiButton.ToVec4());
  EXPECT_EQ(button.Background()->color, card);
  EXPECT_EQ(button.TitleText()->color, title);
}

// Each refusal says why on the button itself, in words or shapes besides colour.
TEST_F(UpgradeButtonTest, ARefusedButtonSaysWhy) {
  struct Shown {
    PurchaseRefusal refusal;
    int32_t price;
    const char* shortfall;
    bool lock;
    const char* reason;  // nullptr: no words shown
    const char* money;   // nullptr: no price shown
    bool coin;
    bool strike;
  };
  const Shown cases[] = {
      {PurchaseRefusal::None, 250, "", false, nullptr, "250", true, false},
      {PurchaseRefusal::Rule, 250, "needs a level-1 chef", true, "needs a\nlevel-1 chef", nullptr,
       false, false},
      {PurchaseRefusal::Rule, 30, "boost running", true, "boost running", nullptr, false, false},
      {PurchaseRefusal::Rule, 30, "", false, nullptr, "30", true, false},  // no words: off
      {PurchaseRefusal::MaxLevel, -1, "", false, nullptr, "Max", false, false},
      {PurchaseRefusal::TooFewCoins, 1500000, "", false, nullptr, "1.5M", true, true},
      {PurchaseRefusal::Paused, 250, "", false, nullptr, "250", true, false},
  };
  for (const Shown& c : cases) {
    SCOPED_TRACE(std::string(c.shortfall) + " " + std::to_string(static_cast<int>(c.refusal)));
    button.UpdateButton(2, c.price, c.refusal, c.shortfall);
    EXPECT_EQ(button.lockIcon->ActiveInHierarchy(), c.lock);
    EXPECT_EQ(button.reasonText->GetGameObject().ActiveInHierarchy(), c.reason != nullptr);
    if (c.reason != nullptr) {
      EXPECT_EQ(button.reasonText->text, c.reason);
    }
    EXPECT_EQ(button.moneyText->GetGameObject().ActiveInHierarchy(), c.money != nullptr);
    if (c.money != nullptr) {
      EXPECT_EQ(button.moneyText->text, c.money);
    }
    EXPECT_EQ(button.moneyIcon->ActiveInHierarchy(), c.coin);
    EXPECT_EQ(button.coinStrike->ActiveInHierarchy(), c.strike);
    EXPECT_EQ(button.button->interactable, c.refusal == PurchaseRefusal::None);
    EXPECT_EQ(button.Refusal(), c.refusal);
  }
  // Too dear reads as such in its colour too, and the pill is not the pressable green.
  button.UpdateButton(1, 900, PurchaseRefusal::TooFewCoins, "");
  EXPECT_EQ(button.moneyText->color, palette::kUiTextShort.ToVec4());
  EXPECT_NE(button.PricePill()->color, palette::kUiButton.ToVec4());
  button.UpdateButton(1, 900, PurchaseRefusal::None, "");
  EXPECT_EQ(button.moneyText->color, palette::kUiTextLight.ToVec4());
}

// WCAG's relative luminance of an sRGB colour.
double Luminance(engine::Vec4 c) {
  const auto linear = [](float v) {
    const double x = v;
    return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.x) + 0.7152 * linear(c.y) + 0.0722 * linear(c.z);
}

// The colour a label is drawn on: the nearest image above it, under its own alpha over that.
engine::Vec4 Behind(const engine::Text& text) {
  for (engine::Transform* t = text.GetTransform().Parent(); t != nullptr; t = t->Parent()) {
    if (const auto* image = t->GetGameObject().GetComponent<engine::Image>()) return image->color;
  }
  return engine::Vec4(1.0f);
}

double Contrast(const engine::Text& text) {
  const engine::Vec4 back = Behind(text);
  const engine::Vec4 fore = text.color * text.color.w + back * (1.0f - text.color.w);
  const double a = Luminance(fore) + 0.05;
  const double b = Luminance(back) + 0.05;
  return std::max(a, b) / std::min(a, b);
}

// Every word on the button stays readable (WCAG AA, 4.5:1) in every state.
TEST_F(UpgradeButtonTest, EveryLabelHasAtLeastAaContrastInEveryState) {
  const struct {
    PurchaseRefusal refusal;
    int32_t price;
    const char* shortfall;
  } states[] = {{PurchaseRefusal::None, 250, ""},
                {PurchaseRefusal::Rule, 250, "needs a level-1 chef"},
                {PurchaseRefusal::MaxLevel, -1, ""},
                {PurchaseRefusal::TooFewCoins, 250, ""},
                {PurchaseRefusal::Paused, 250, ""}};
  int checked = 0;
  for (const auto& state : states) {
    button.UpdateButton(1, state.price, state.refusal, state.shortfall);
    for (const engine::Text* text :
         {button.TitleText(), button.levelText.Get(), button.moneyText.Get(),
          button.reasonText.Get()}) {
      if (!text->GetGameObject().ActiveInHierarchy()) continue;
      EXPECT_GE(Contrast(*text), 4.5)
          << text->GetGameObject().Name() << " \"" << text->text << "\" in state "
          << static_cast<int>(state.refusal);
      ++checked;
    }
  }
  EXPECT_EQ(checked, 5 * 3);  // title, level and one of price or reason in each
}

}  // namespace
