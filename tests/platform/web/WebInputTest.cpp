// The page's pointer and key events as the engine sees them: fingers, ids, pixel positions
// with y up, on a phone-like canvas (390 x 844 CSS pixels at a pixel ratio of 3).
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../../engine/input/InputFixture.h"
#include "engine/ui/Button.h"
#include "platform/web/WebInput.h"

namespace {

using engine::Key;
using engine::Vec2;
using platform::web::MapKeyCode;
using platform::web::TouchPhase;
using platform::web::TouchPoint;
using platform::web::WebInput;
using testing::ElementsAre;

class WebInputTest : public input_test::InputFixture {
 protected:
  WebInputTest() {
    display.SetSize({1170, 2532});
    display.SetDpiScale(3.0f);
    canvas.SetReferenceResolution({1170, 2532});
    web.SetCanvasSize({390, 844}, {1170, 2532});
    RecordFingers();
    RecordTaps();
  }
  void Touch(TouchPhase phase, std::vector<TouchPoint> points) {
    web.Touch(phase, points, input);
  }
  WebInput web;
};

TEST_F(WebInputTest, ATouchIsAFingerInDrawablePixelsWithYUpAndTapsTheButtonUnderIt) {
  // A button in the bottom-left corner: 300 x 150 pixels, 100 CSS x 50 CSS.
  engine::GameObject& panel = MakePanel("buy", {0, 0}, {300, 150});
  int clicks = 0;
  panel.AddComponent<engine::Button>().AddClickHandler([&clicks] { ++clicks; });
  Touch(TouchPhase::Start, {{7, {50, 820}}});
  Touch(TouchPhase::End, {{7, {50, 820}}});
  world.Step();
  EXPECT_THAT(journal, ElementsAre("down 1 (150,72) ui", "up 1 (150,72) ui", "tap 1 (150,72) ui"));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(web.FingersDown(), 0);
}

TEST_F(WebInputTest, FingersKeepTheirOwnIdsAndTheMouseIsFingerZero) {
  // Browser ids are arbitrary; the engine's are the lowest free ones from 1.
  Touch(TouchPhase::Start, {{40, {10, 10}}, {41, {20, 20}}});
  web.MouseDown(0, {30, 30}, input);
  Touch(TouchPhase::End, {{40, {10, 10}}});
  Touch(TouchPhase::Start, {{42, {40, 40}}});
  Touch(TouchPhase::Move, {{41, {21, 20}}, {42, {40, 40}}});  // 42 did not move
  web.MouseUp(0, {30, 30}, input);
  world.Step();
  // Lifted within the tap time and where they went down: each lift is a tap too.
  EXPECT_THAT(journal, ElementsAre("down 1 (30,2502)", "down 2 (60,2472)", "down 0 (90,2442)",
                                   "up 1 (30,2502)", "tap 1 (30,2502)", "down 1 (120,2412)",
                                   "update 2 (63,2472)", "up 0 (90,2442)", "tap 0 (90,2442)"));
}

TEST_F(WebInputTest, StrayEventsMakeNoFingers) {
  web.MouseDown(2, {10, 10}, input);                  // right button
  web.MouseMove({20, 20}, input);                     // no button held
  web.MouseUp(0, {20, 20}, input);                    // an up without a down
  Touch(TouchPhase::Move, {{5, {1, 1}}});             // began before the page listened
  Touch(TouchPhase::End, {{5, {1, 1}}});
  Touch(TouchPhase::Start, {{6, {1, 1}}});
  Touch(TouchPhase::Start, {{6, {2, 2}}});            // a repeated start
  world.Step();
  EXPECT_THAT(journal, ElementsAre("down 1 (3,2529)"));
}

// A page hidden mid-press, or a touch the browser cancels, ends the finger where it was;
// quick as the press was, it taps nothing.
TEST_F(WebInputTest, HidingThePageOrACancelledTouchEndsFingersWithoutATap) {
  Touch(TouchPhase::Start, {{3, {10, 10}}});
  web.MouseDown(0, {20, 20}, input);
  web.MouseMove({25, 20}, input);
  web.ReleaseAll(input);
  world.Step();
  EXPECT_THAT(journal, ElementsAre("down 1 (30,2502)", "down 0 (60,2472)", "update 0 (75,2472)",
                                   "up 0 (75,2472) cancelled", "up 1 (30,2502) cancelled"));
  EXPECT_EQ(web.FingersDown(), 0);
  journal.clear();
  Touch(TouchPhase::Start, {{4, {10, 10}}, {5, {50, 50}}});
  Touch(TouchPhase::Cancel, {{4, {12, 10}}});
  Touch(TouchPhase::End, {{5, {50, 50}}});
  world.Step();
  EXPECT_THAT(journal, ElementsAre("down 1 (30,2502)", "down 2 (150,2382)",
                                   "up 1 (30,2502) cancelled", "up 2 (150,2382)",
                                   "tap 2 (150,2382)"));
  EXPECT_EQ(web.FingersDown(), 0);
}

TEST(WebInputConversion, CssAndScreenPixelsRoundTrip) {
  WebInput web;
  web.SetCanvasSize({390, 844}, {1170, 2532});
  web.SetCanvasSize({0, 844}, {-1, 10});  // ignored
  EXPECT_EQ(web.ToScreen({0, 0}), Vec2(0, 2532));
  EXPECT_EQ(web.ToScreen({390, 844}), Vec2(1170, 0));
  EXPECT_EQ(web.ToCss(web.ToScreen({123, 456})), Vec2(123, 456));
}

TEST(MapKeyCode, CoversTheKeysTheGameReadsAndNothingElse) {
  struct Case {
    const char* code;
    std::optional<Key> key;
  };
  for (const Case& c : std::vector<Case>{{"Space", Key::Space},
                                         {"Escape", Key::Escape},
                                         {"KeyA", Key::A},
                                         {"KeyZ", Key::Z},
                                         {"Digit0", Key::Digit0},
                                         {"Digit9", Key::Digit9},
                                         {"ArrowDown", Key::Down},
                                         {"ShiftRight", Key::Shift},
                                         {"NumpadEnter", Key::Enter},
                                         {"Keya", std::nullopt},
                                         {"KeyAB", std::nullopt},
                                         {"Digit", std::nullopt},
                                         {"F12", std::nullopt},
                                         {"", std::nullopt}}) {
    EXPECT_EQ(MapKeyCode(c.code), c.key) << c.code;
  }
}

}  // namespace
