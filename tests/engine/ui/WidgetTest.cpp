// The widgets' own rules: when a button runs its handlers, and the values images and labels
// refuse or clamp.
#include <cmath>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/WorldFixture.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Exercises single widgets directly, without a canvas or any pointer input: buttons are pressed
// through Click, images and labels through their setters. The widgets sit on one shared object
// that already carries a button, so a test can disable, deactivate or destroy it and look at the
// effect. Handlers report to the journal, refused values to the log.
class Widgets : public testing_support::WorldFixture {
 protected:
  engine::GameObject& object = world.CreateObject("upgradeChef");
  engine::Button& button = object.AddComponent<engine::Button>();
};

TEST_F(Widgets, AButtonRunsItsHandlersInOrderOnlyWhenItCanBePressed) {
  button.AddClickHandler([this] { journal.push_back("first"); });
  button.AddClickHandler([this] { journal.push_back("second"); });
  EXPECT_TRUE(button.Click());
  EXPECT_THAT(journal, ElementsAre("first", "second"));
  journal.clear();

  // Each obstacle is lifted before the next is set, so every false below has a single cause.
  button.interactable = false;
  EXPECT_FALSE(button.Click());
  button.interactable = true;
  object.SetActive(false);
  EXPECT_FALSE(button.Click());
  object.SetActive(true);
  button.SetEnabled(false);
  EXPECT_FALSE(button.Click());
  button.SetEnabled(true);
  world.Destroy(&object);
  EXPECT_FALSE(button.Click());
  EXPECT_THAT(journal, IsEmpty());
}

TEST_F(Widgets, AHandlerMayChangeTheHandlersOrDestroyTheButton) {
  button.AddClickHandler([this] {
    journal.push_back("grow");
    // Grows the list while it is being run. The new handler counts towards the three below, but
    // would first run on a later press.
    button.AddClickHandler([this] { journal.push_back("added"); });
  });
  button.AddClickHandler([this] {
    journal.push_back("destroy");
    world.Destroy(&object);
  });
  button.Click();
  EXPECT_THAT(journal, ElementsAre("grow", "destroy")) << "the list as it stood when pressed";
  EXPECT_EQ(button.ClickHandlerCount(), 3u);
  EXPECT_FALSE(button.Click());
  // Destroy only marks the object, which is why the button could still be asked above; running a
  // frame removes it.
  RunFrames(1);
  EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(Widgets, AnEmptyHandlerIsRefused) {
  button.AddClickHandler(nullptr);
  EXPECT_EQ(button.ClickHandlerCount(), 0u);
  EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("empty handler on \"upgradeChef\"")));
}

TEST_F(Widgets, FillAmountIsClampedToAWholeImage) {
  auto& image = object.AddComponent<engine::Image>();
  EXPECT_EQ(image.FillAmount(), 1.0f);
  struct Case {
    float given;
    float kept;
  };
  // Values out of range are clamped without a word; only NaN, which has no nearest bound, is
  // logged, and it becomes 0.
  for (Case c : std::vector<Case>{{0.25f, 0.25f}, {1.5f, 1.0f}, {-0.2f, 0.0f}, {1.0f, 1.0f}}) {
    image.SetFillAmount(c.given);
    EXPECT_EQ(image.FillAmount(), c.kept) << c.given;
  }
  EXPECT_THAT(log.Errors(), IsEmpty());
  image.SetFillAmount(std::nanf(""));
  EXPECT_EQ(image.FillAmount(), 0.0f);
  EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(Widgets, ALabelKeepsAPositiveFontSize) {
  auto& text = object.AddComponent<engine::Text>();
  // Neither zero nor NaN replaces the size, so the default is still there after both, with one
  // error for each.
  text.SetFontSize(0.0f);
  text.SetFontSize(std::nanf(""));
  EXPECT_EQ(text.FontSize(), engine::Text::kDefaultFontSize);
  text.SetFontSize(48.0f);
  EXPECT_EQ(text.FontSize(), 48.0f);
  EXPECT_EQ(log.Errors().size(), 2u);
}

}  // namespace
