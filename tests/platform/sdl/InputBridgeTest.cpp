// SDL events pushed onto SDL's own queue, read back and fed through the bridge into a world,
// as the window does with real ones.
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/camera/Display.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "platform/sdl/InputBridge.h"
#include "support/WorldFixture.h"

namespace {

using engine::Finger;
using engine::Key;
using engine::Vec2;
using platform::sdl::InputBridge;

// Builds the event as SDL reports it: x and y in window units with y growing downwards. Passing
// SDL_TOUCH_MOUSEID as which marks a mouse event that SDL made up from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event event{};
  event.type = type;
  event.button.button = button;
  event.button.which = which;
  event.button.x = x;
  event.button.y = y;
  return event;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.which = which;
  event.motion.x = x;
  event.motion.y = y;
  return event;
}

// SDL gives touch positions as fractions of the window from 0 to 1, not in window units. The
// default device only has to differ from SDL_MOUSE_TOUCHID, which marks touches made up from the
// mouse.
SDL_Event Touch(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 7) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.touchId = device;
  event.tfinger.fingerId = finger;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

// A nonzero repeat marks the key-down events that the system sends while a key is held.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.sym = key;
  event.key.repeat = repeat;
  return event;
}

class InputBridgeTest : public testing_support::WorldFixture {
 protected:
  // The events subsystem alone is enough for the queue, so no window is opened. The flush drops
  // whatever starting SDL left there, and the four subscriptions write what the input system
  // reports into heard, in the order it arrives.
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    input.SubscribeFingerDown([this](const Finger& f) { Note("down", f); });
    input.SubscribeFingerUpdate([this](const Finger& f) { Note("move", f); });
    input.SubscribeFingerUp([this](const Finger& f) { Note("up", f); });
    input.SubscribeTap([this](const Finger& f) { Note("tap", f); });
  }
  void TearDown() override { SDL_Quit(); }

  // Through SDL's queue and back, then one frame so the input system delivers it.
  void Send(std::vector<SDL_Event> events) {
    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on error, so anything but 1 stops the send.
    for (SDL_Event& event : events) ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    SDL_Event event;
    while (SDL_PollEvent(&event)) bridge.Handle(event, input);
    world.Step(step);
  }

  // Writes a line such as "down 0 (150,750) ui". Coordinates lose their fraction, and the ending
  // appears only when the finger is over UI.
  void Note(const char* what, const Finger& finger) {
    heard.push_back(std::string(what) + " " + std::to_string(finger.id) + " (" +
                    std::to_string(static_cast<int>(finger.screenPosition.x)) + "," +
                    std::to_string(static_cast<int>(finger.screenPosition.y)) + ")" +
                    (finger.isOverUi ? " ui" : ""));
  }

  // The base fixture is constructed before these members, so its world already exists when the
  // reference is bound.
  engine::InputSystem& input = world.GetSystem<engine::InputSystem>();
  // Lives for the whole test, so a finger pressed in one Send is still known to the bridge in the
  // next.
  InputBridge bridge;
  // Grows over successive calls to Send, so tests clear it before checking a later step on its
  // own.
  std::vector<std::string> heard;
};

TEST_F(InputBridgeTest, MouseClickIsFingerZeroWithYFlippedAndPressesTheButtonUnderIt) {
  // A 200 x 100 button whose bottom-left corner is at screen (100, 700) on a 540 x 960 canvas.
  engine::GameObject& canvasObject = world.CreateObject("Canvas");
  engine::Canvas& canvas = canvasObject.AddComponent<engine::Canvas>();
  canvas.SetReferenceResolution(Vec2(540.0f, 960.0f));
  engine::GameObject& buttonObject = world.CreateObject("Button", &canvasObject.GetTransform());
  auto& layout = buttonObject.AddComponent<engine::RectLayout>();
  layout.anchorMin = layout.anchorMax = layout.pivot = Vec2(0.0f);
  layout.anchoredPosition = Vec2(100.0f, 700.0f);
  layout.sizeDelta = Vec2(200.0f, 100.0f);
  buttonObject.AddComponent<engine::Image>();
  int clicks = 0;
  buttonObject.AddComponent<engine::Button>().AddClickHandler([&clicks] { ++clicks; });
  // Window and drawable sizes are equal, so only the flip of y changes a position: 960 - 210 =
  // 750.
  bridge.SetWindowSize(Vec2(540.0f, 960.0f), Vec2(540.0f, 960.0f));

  // Window y 210 from the top is screen y 750 from the bottom: inside the button.
  Send({MouseButton(SDL_MOUSEBUTTONDOWN, 150, 210), MouseButton(SDL_MOUSEBUTTONUP, 152, 211)});
  // Both points lie in the button's area, x 100 to 300 and y 700 to 800. The small shift of (2,
  // -1) between down and up still counts as a tap.
  EXPECT_EQ(heard, (std::vector<std::string>{"down 0 (150,750) ui", "up 0 (152,749) ui",
                                             "tap 0 (152,749) ui"}));
  EXPECT_EQ(clicks, 1);

  // The same x with y 210 from the bottom misses it.
  heard.clear();
  // Window y 750 becomes screen y 210, far below the button, so the lines carry no ui mark and the
  // click count stays at 1.
  Send({MouseButton(SDL_MOUSEBUTTONDOWN, 150, 750), MouseButton(SDL_MOUSEBUTTONUP, 150, 750)});
  EXPECT_EQ(heard,
            (std::vector<std::string>{"down 0 (150,210)", "up 0 (150,210)", "tap 0 (150,210)"}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(InputBridgeTest, HighDpiWindowUnitsScaleToDrawablePixels) {
  bridge.SetWindowSize(Vec2(270.0f, 480.0f), Vec2(540.0f, 960.0f));
  // The drawable is twice the window's size. (10, 20) scales to (20, 40) and flips to (20, 920),
  // while the window's bottom-right corner becomes (540, 0). The finger travels too far between
  // down and up for a tap.
  Send({MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), MouseButton(SDL_MOUSEBUTTONUP, 270, 480)});
  EXPECT_EQ(heard, (std::vector<std::string>{"down 0 (20,920)", "up 0 (540,0)"}));
  EXPECT_EQ(bridge.ToWindow(bridge.ToScreen(Vec2(33.0f, 44.0f))), Vec2(33.0f, 44.0f));
}

TEST_F(InputBridgeTest, OnlyTheLeftButtonHeldDownMakesAFinger) {
  bridge.SetWindowSize(Vec2(540.0f, 960.0f), Vec2(540.0f, 960.0f));
  Send({
      MouseMotion(5, 5),                                         // hover: nothing
      MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT),  // not the left button
      MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),  // a copy
      MouseButton(SDL_MOUSEBUTTONUP, 5, 5),  // up without a down
  });
  EXPECT_TRUE(heard.empty());

  // The real motion moves the finger to (60, 60). The second is a copy made from a touch, and
  // taking it too would add a move to x 61.
  Send({MouseButton(SDL_MOUSEBUTTONDOWN, 10, 900), MouseMotion(60, 900),
        MouseMotion(61, 900, SDL_TOUCH_MOUSEID)});
  EXPECT_EQ(heard, (std::vector<std::string>{"down 0 (10,60)", "move 0 (60,60)"}));
  ASSERT_NE(input.GetFinger(0), nullptr);

  // Losing the window mid-press lifts the finger where it last was.
  heard.clear();
  // The release is heard after the next step, like any other event, and no tap follows because the
  // finger had moved 50 pixels from where it went down.
  bridge.ReleaseAll(input);
  world.Step(step);
  EXPECT_EQ(heard, (std::vector<std::string>{"up 0 (60,60)"}));
  EXPECT_EQ(input.FingerCount(), 0u);
}

TEST_F(InputBridgeTest, TouchFingersGetTheirOwnIdsBesideTheMouse) {
  bridge.SetWindowSize(Vec2(270.0f, 480.0f), Vec2(540.0f, 960.0f));
  // The mouse is finger 0 and touches count from 1. A touch at (0.5, 0.25) lands at 0.5 * 540 =
  // 270 and (1 - 0.25) * 960 = 720; window units play no part in it.
  Send({
      MouseButton(SDL_MOUSEBUTTONDOWN, 0, 0), Touch(SDL_FINGERDOWN, 101, 0.5f, 0.25f),
      Touch(SDL_FINGERDOWN, 202, 0.0f, 1.0f),
      Touch(SDL_FINGERDOWN, 303, 0.1f, 0.1f, SDL_MOUSE_TOUCHID),  // the mouse as touch: ignored
  });
  EXPECT_EQ(heard,
            (std::vector<std::string>{"down 0 (0,960)", "down 1 (270,720)", "down 2 (0,0)"}));
  EXPECT_EQ(input.FingerCount(), 3u);

  // Finger 1 lifts; the next new touch takes its id again, and finger 2 moves on.
  heard.clear();
  // One frame carries both the up and the new down of id 1, and they are heard in that order. The
  // motion of 999 leaves no line, because that finger never went down.
  Send({Touch(SDL_FINGERUP, 101, 0.5f, 0.25f), Touch(SDL_FINGERDOWN, 404, 1.0f, 0.0f),
        Touch(SDL_FINGERMOTION, 202, 0.25f, 0.5f), Touch(SDL_FINGERMOTION, 999, 0.3f, 0.3f)});
  EXPECT_EQ(heard, (std::vector<std::string>{"up 1 (270,720)", "tap 1 (270,720)",
                                             "down 1 (540,960)", "move 2 (135,480)"}));
}

TEST_F(InputBridgeTest, KeysArePressesWithoutAutoRepeat) {
  // F1 has no mapped key, so its event must pass through without disturbing Space.
  Send({KeyEvent(SDL_KEYDOWN, SDLK_SPACE), KeyEvent(SDL_KEYDOWN, SDLK_F1)});
  EXPECT_TRUE(input.GetKeyDown(Key::Space));
  // Each Send is one frame. Were the repeat taken as a new press, GetKeyDown would be true again
  // in this one.
  Send({KeyEvent(SDL_KEYDOWN, SDLK_SPACE, 1)});
  EXPECT_TRUE(input.GetKey(Key::Space));
  EXPECT_FALSE(input.GetKeyDown(Key::Space));  // held, not pressed again
  Send({KeyEvent(SDL_KEYUP, SDLK_SPACE)});
  EXPECT_TRUE(input.GetKeyUp(Key::Space));
  EXPECT_FALSE(input.GetKey(Key::Space));
}

// Needs no world or event queue, since MapKey depends only on the key code.
TEST(MapKey, CoversTheKeysTheGameReads) {
  struct Case {
    SDL_Keycode sdl;
    std::optional<Key> key;
  };
  // The table tests both ends of the letter and digit ranges, two SDL keys that share Enter, and
  // one side each of Alt and Shift. The last two rows are keys that must stay unmapped.
  const Case cases[] = {
      {SDLK_a, Key::A},
      {SDLK_z, Key::Z},
      {SDLK_0, Key::Digit0},
      {SDLK_9, Key::Digit9},
      {SDLK_ESCAPE, Key::Escape},
      {SDLK_RETURN, Key::Enter},
      {SDLK_KP_ENTER, Key::Enter},
      {SDLK_RALT, Key::Alt},
      {SDLK_LSHIFT, Key::Shift},
      {SDLK_F11, Key::F11},
      {SDLK_DOWN, Key::Down},
      {SDLK_F1, std::nullopt},
      {SDLK_KP_0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetKeyName(c.sdl));
    EXPECT_EQ(platform::sdl::MapKey(c.sdl), c.key);
  }
}

}  // namespace
