// Taps: short and still enough, and pressing the button they land on.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "InputFixture.h"
#include "engine/ui/Button.h"

namespace {

using engine::Vec2;
using testing::ElementsAre;
using testing::IsEmpty;

using TapTest = input_test::InputFixture;

TEST_F(TapTest, ATapIsShortAndStaysNearWhereItWentDown) {
  struct Case {
    const char* name;
    int framesHeld;           // frames between the down and the up
    std::vector<Vec2> moves;  // one per frame after the down, from (100, 100)
    float dpiScale;
    bool tap;
  };
  // The row that strays and returns shows that the furthest distance counts, not where the finger
  // ends. The last row passes with the same 15 px because the allowance grows with the screen's
  // density.
  const std::vector<Case> cases = {
      {"down and up in one frame", 0, {}, 1, true},
      {"a quarter of a second", 15, {}, 1, true},
      {"held for 0.4 s", 24, {}, 1, false},
      {"wobbles 8 px", 3, {{108, 100}, {100, 104}}, 1, true},
      {"slides 12 px", 3, {{112, 100}}, 1, false},
      {"strays 15 px and comes back", 3, {{100, 115}, {100, 100}}, 1, false},
      {"15 px on a screen twice as dense", 3, {{115, 100}}, 2, true},
  };
  RecordTaps();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    journal.clear();
    // Set for every row, because the display is shared and would otherwise keep the previous row's
    // scale.
    display.SetDpiScale(c.dpiScale);
    input.QueueFingerDown(0, {100, 100});
    if (c.framesHeld > 0) RunFrames(1);
    for (Vec2 move : c.moves) {
      input.QueueFingerMove(0, move);
      RunFrames(1);
    }
    // The down and each move have used one frame already. Held for 24 frames without moves leaves
    // 23 to run; held for 0 gives -1, so nothing runs and the down and up share a frame.
    const int rest = c.framesHeld - 1 - static_cast<int>(c.moves.size());
    if (rest > 0) RunFrames(rest);
    const Vec2 last = c.moves.empty() ? Vec2(100, 100) : c.moves.back();
    input.QueueFingerUp(0, last);
    RunFrames(1);
    if (c.tap) {
      EXPECT_THAT(journal, ElementsAre("tap 0 " + input_test::Point(last)));
    } else {
      EXPECT_THAT(journal, IsEmpty());
    }
  }
}

TEST_F(TapTest, TheLimitsCanBeWidenedButNotZeroed) {
  RecordTaps();
  input.SetTapLimits(0.0f, 20.0f);
  // The time is valid here and only the distance is wrong, yet the time must stay at its default:
  // a refused call changes neither limit.
  input.SetTapLimits(0.5f, -1.0f);
  EXPECT_EQ(input.TapMaxSeconds(), engine::InputSystem::kDefaultTapMaxSeconds);
  EXPECT_EQ(log.Errors().size(), 2u);
  // A hold of 0.4 s and a slide of 15 px each fail under the default limits, so the tap below
  // needs both new values.
  input.SetTapLimits(0.5f, 20.0f);
  input.QueueFingerDown(0, {100, 100});
  RunFrames(24);  // 0.4 s
  input.QueueFingerUp(0, {115, 100});
  RunFrames(1);
  EXPECT_THAT(journal, ElementsAre("tap 0 (115,100)"));
}

class TapOnButton : public TapTest {
 protected:
  // The body runs after the member initialisers, so the button already exists when its handler is
  // added.
  TapOnButton() {
    button.AddClickHandler([this] { journal.push_back("click"); });
    RecordFingers();
    RecordTaps();
  }
  void Tap(Vec2 down, Vec2 up, int framesHeld = 2) {
    input.QueueFingerDown(0, down);
    RunFrames(framesHeld);
    input.QueueFingerUp(0, up);
    RunFrames(1);
  }

  // Must be declared before the button, which is added to this object during initialisation.
  engine::GameObject& buttonObject = MakePanel("upgrade", {100, 100}, {100, 50});
  engine::Button& button = buttonObject.AddComponent<engine::Button>();
};

TEST_F(TapOnButton, ATapOnAButtonPressesItAndIsMarkedOverUi) {
  Tap({150, 120}, {152, 121});
  // Pins the order within the lifting frame: finger-up handlers first, then the button's click,
  // then tap handlers.
  EXPECT_THAT(journal, ElementsAre("down 0 (150,120) ui", "up 0 (152,121) ui", "click",
                                   "tap 0 (152,121) ui"));
  journal.clear();
  Tap({300, 300}, {300, 300});
  EXPECT_THAT(journal, ElementsAre("down 0 (300,300)", "up 0 (300,300)", "tap 0 (300,300)"));
}

TEST_F(TapOnButton, OnlyATapThatComesUpOnTheSameButtonPressesIt) {
  struct Case {
    const char* name;
    Vec2 down;
    Vec2 up;
    int framesHeld;
  };
  // The button spans x 100 to 200 and each row breaks one condition. Going from 195 to 203 is only
  // 8 px, short enough for a tap, but ends off the button; 30 frames are half a second; 150 to 180
  // stays on the button but moves too far.
  const std::vector<Case> cases = {
      {"lifted just off the button", {195, 120}, {203, 120}, 2},
      {"held too long", {150, 120}, {150, 120}, 30},
      {"dragged across", {150, 120}, {180, 120}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    journal.clear();
    Tap(c.down, c.up, c.framesHeld);
    EXPECT_THAT(journal, testing::Not(testing::Contains("click")));
  }
}

// A press taken away (a hidden page) inside the tap time: its finger-up says so, and there
// is no tap and no click.
TEST_F(TapOnButton, ACancelledPressEndsWhereItWasWithoutATapOrAClick) {
  input.QueueFingerDown(0, {150, 120});
  RunFrames(1);
  input.QueueFingerMove(0, {152, 121});
  RunFrames(1);
  // A cancel carries no position, so the finger-up repeats the last known one, (152,121). Two
  // frames and a tiny move would otherwise have made a tap.
  input.QueueFingerCancel(0);
  RunFrames(1);
  EXPECT_THAT(journal, ElementsAre("down 0 (150,120) ui", "update 0 (152,121) ui",
                                   "up 0 (152,121) ui cancelled"));
  EXPECT_EQ(input.FingerCount(), 0u);
  journal.clear();
  Tap({150, 120}, {150, 120});
  EXPECT_THAT(journal, testing::Contains("click")) << "the next press is whole again";
}

TEST_F(TapOnButton, AGreyedOutOrHiddenButtonIsNotPressed) {
  button.interactable = false;
  Tap({150, 120}, {150, 120});
  EXPECT_THAT(journal,
              ElementsAre("down 0 (150,120) ui", "up 0 (150,120) ui", "tap 0 (150,120) ui"))
      << "the press still lands on the UI, not on the play area";
  journal.clear();

  button.interactable = true;
  input.QueueFingerDown(0, {150, 120});
  RunFrames(1);
  // The button is hidden after the down was delivered but before the up is, so being pressable at
  // the down is not enough for a click.
  buttonObject.SetActive(false);  // the screen closes under the finger
  input.QueueFingerUp(0, {150, 120});
  RunFrames(1);
  EXPECT_THAT(journal, testing::Not(testing::Contains("click")));
}

}  // namespace
