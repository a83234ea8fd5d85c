// Keys: held while down, and "went down" for exactly the frame of each press.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "InputFixture.h"

namespace {

using engine::Key;
using testing::ElementsAre;
using testing::HasSubstr;

// What game code sees of the space key in Update and in LateUpdate.
class SpaceWatcher : public engine::Component {
 public:
  explicit SpaceWatcher(std::vector<std::string>& journal) : journal(journal) {}
  void Update() override { Note("U"); }
  void LateUpdate() override { Note("L"); }

 private:
  void Note(const char* phase) {
    const auto& input = GetWorld().GetSystem<engine::InputSystem>();
    std::string line = phase;
    if (input.GetKey(Key::Space)) line += " held";
    if (input.GetKeyDown(Key::Space)) line += " down";
    if (input.GetKeyUp(Key::Space)) line += " up";
    journal.push_back(line);
  }
  std::vector<std::string>& journal;
};

using KeyTest = input_test::InputFixture;

TEST_F(KeyTest, KeyDownIsTrueOnlyDuringTheFrameOfEachPress) {
  world.CreateObject("watcher").AddComponent<SpaceWatcher>(journal);
  input.QueueKeyDown(Key::Space);
  RunFrames(2);
  input.QueueKeyDown(Key::Space);  // the backend's key repeat while held
  RunFrames(1);
  input.QueueKeyUp(Key::Space);
  RunFrames(2);
  input.QueueKeyDown(Key::Space);
  input.QueueKeyUp(Key::Space);  // a press shorter than a frame still counts once
  RunFrames(2);
  EXPECT_THAT(journal, ElementsAre("U held down", "L held down",  // pressed
                                   "U held", "L held",            // held
                                   "U held", "L held",            // repeat: no new press
                                   "U up", "L up",                // released
                                   "U", "L",                      //
                                   "U down up", "L down up",      // tapped within a frame
                                   "U", "L"));
}

TEST_F(KeyTest, KeysAreIndependent) {
  input.QueueKeyDown(Key::Escape);
  input.QueueKeyDown(Key::F11);
  input.QueueKeyUp(Key::Escape);
  RunFrames(1);
  EXPECT_TRUE(input.GetKey(Key::F11));
  EXPECT_TRUE(input.GetKeyDown(Key::F11));
  EXPECT_FALSE(input.GetKey(Key::Escape));
  EXPECT_TRUE(input.GetKeyDown(Key::Escape));
  EXPECT_FALSE(input.GetKey(Key::Space));
  EXPECT_STREQ(engine::KeyName(Key::Digit7), "7");
}

TEST_F(KeyTest, AValueThatIsNotAKeyIsRefused) {
  const auto notAKey = static_cast<Key>(200);
  input.QueueKeyDown(notAKey);
  RunFrames(1);
  EXPECT_FALSE(input.GetKey(notAKey));
  EXPECT_STREQ(engine::KeyName(notAKey), "?");
  EXPECT_THAT(log.Errors(),
              ElementsAre(HasSubstr("200 is not a key"), HasSubstr("200 is not a key")));
}

}  // namespace
