// The level lifecycle: when a level appears and goes, what a change of level leaves behind,
// and the finger handlers.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/camera/Display.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "flow/FlowFixture.h"

namespace {

using flow::LevelManager;

// A run-time object of a level: it updates and runs a routine every frame, and says so.
class Ticker : public engine::Component {
 public:
  Ticker(std::vector<std::string>& journal, std::string tag)
      : journal(journal), tag(std::move(tag)) {}
  void Start() override { StartRoutine(Tick()); }
  void Update() override { journal.push_back(tag + ".Update"); }

 private:
  engine::Routine Tick() {
    while (true) {
      journal.push_back(tag + ".Routine");
      co_await engine::NextFrame();
    }
  }
  std::vector<std::string>& journal;
  std::string tag;
};

class LevelManagerTest : public flow_test::FlowFixture {
 protected:
  LevelManagerTest() {
    AddStateManager();
    AddUIManager();
    AddLevelManager();
  }
  LevelManager& Levels() { return *LevelManager::Instance(); }
  int Count(const std::string& entry) const {
    return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
  }

  engine::Prefab a = flow_test::RecordingLevel(journal, "A");
  engine::Prefab b = flow_test::RecordingLevel(journal, "B");
};

TEST_F(LevelManagerTest, TheFirstLevelAppearsInTheCallThatSetsItUp) {
  flow::StateManager::Instance()->SetCoins(12);
  Levels().Setup(0, &a);
  EXPECT_EQ(BuiltLevel(), "A");
  EXPECT_EQ(HolderCount(), 1);
  EXPECT_EQ(Levels().GetLevelHolder()->GetTransform().Position(), engine::Vec3(0.0f));
  EXPECT_TRUE(Levels().IsSubscribed());
  EXPECT_TRUE(Screen().IsShown());
  EXPECT_EQ(Screen().LevelLabel(), "Level 1");
  EXPECT_EQ(Screen().CoinLabel(), "12");
}

TEST_F(LevelManagerTest, AChangeOfLevelNeverHasBothLevelsAtOnce) {
  Levels().Setup(0, &a);
  RunFrames(2);
  Levels().Setup(1, &b);
  // Until the end of this frame the old level is still there and nothing new is.
  EXPECT_EQ(BuiltLevel(), "");
  EXPECT_EQ(HolderCount(), 1);
  EXPECT_FALSE(Levels().IsSubscribed());
  EXPECT_FALSE(Screen().IsShown());
  for (int frame = 0; frame < 3; ++frame) {
    RunFrames(1);
    EXPECT_LE(HolderCount(), 1);
  }
  EXPECT_EQ(BuiltLevel(), "B");
  EXPECT_EQ(Screen().LevelLabel(), "Level 2");
}

TEST_F(LevelManagerTest, TwoSetupsInOneFrameBuildOnlyTheSecond) {
  Levels().Setup(0, &a);
  RunFrames(1);
  journal.clear();
  Levels().Setup(1, &b);
  Levels().Setup(2, &a);
  RunFrames(2);
  EXPECT_EQ(BuiltLevel(), "A");
  EXPECT_EQ(Levels().LevelIndex(), 2);
  EXPECT_EQ(Count("A.Awake"), 1);
  EXPECT_EQ(Count("B.Awake"), 0);
  EXPECT_EQ(HolderCount(), 1);
}

TEST_F(LevelManagerTest, SetupWithAMissingTemplateRemovesTheOldLevelAndBuildsNothing) {
  Levels().Setup(0, &a);
  RunFrames(1);
  const engine::Prefab noBuilder{"Empty", {}};
  for (const engine::Prefab* missing : {static_cast<const engine::Prefab*>(nullptr), &noBuilder}) {
    log.Clear();
    Levels().Setup(5, missing);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Level data missing"});
    EXPECT_EQ(Levels().LevelIndex(), 5);
    EXPECT_FALSE(Screen().IsShown());
    RunFrames(3);
    EXPECT_EQ(HolderCount(), 0);
    EXPECT_FALSE(Levels().GetLevelHolder().Exists());
    EXPECT_FALSE(Screen().IsShown());
    EXPECT_FALSE(Levels().IsSubscribed());
  }
}

// Everything a level makes at run time goes with it: nothing of it exists, updates or runs a
// routine after the frame in which Reset ran, even an object moved out from under the holder.
TEST_F(LevelManagerTest, RunTimeObjectsOfALevelEndWithIt) {
  const engine::Prefab agent{
      "Agent", [this](engine::GameObject& root) { root.AddComponent<Ticker>(journal, "agent"); }};
  EXPECT_EQ(Levels().CreateLevelObject("Early"), nullptr);
  EXPECT_EQ(log.Errors().size(), 1u);

  Levels().Setup(0, &a);
  engine::GameObject* inside = Levels().InstantiateInLevel(agent, {2, 0, -4});
  ASSERT_NE(inside, nullptr);
  EXPECT_EQ(inside->GetTransform().Position(), engine::Vec3(2, 0, -4));
  engine::GameObject* moved = Levels().CreateLevelObject("Wanderer");
  ASSERT_NE(moved, nullptr);
  moved->AddComponent<Ticker>(journal, "wanderer");
  moved->GetTransform().SetParent(nullptr);
  const engine::Ref<engine::GameObject> insideRef(inside), movedRef(moved);
  RunFrames(2);
  EXPECT_GT(Count("agent.Routine"), 0);
  EXPECT_GT(Count("wanderer.Update"), 0);

  Levels().Setup(1, &b);
  // Being destroyed counts as gone for anything done to them: no new objects in the old level.
  EXPECT_EQ(Levels().CreateLevelObject("Late"), nullptr);
  journal.clear();
  RunFrames(1);
  EXPECT_FALSE(insideRef.Exists());
  EXPECT_FALSE(movedRef.Exists());
  for (const std::string& entry : journal) {
    EXPECT_EQ(entry.find(".Update"), std::string::npos) << entry;
    EXPECT_EQ(entry.find(".Routine"), std::string::npos) << entry;
  }
  journal.clear();
  RunFrames(3);
  EXPECT_EQ(BuiltLevel(), "B");
  EXPECT_EQ(Count("agent.Update") + Count("agent.Routine") + Count("wanderer.Update"), 0);
}

class FingerTest : public LevelManagerTest {
 protected:
  FingerTest() {
    world.GetSystem<engine::Display>().SetSize({500, 1000});
    auto& canvas = world.CreateObject("Canvas").AddComponent<engine::Canvas>();
    canvas.SetReferenceResolution({500, 1000});
    engine::GameObject& button = world.CreateObject("Button", &canvas.GetTransform());
    auto& layout = button.AddComponent<engine::RectLayout>();
    layout.anchorMin = layout.anchorMax = layout.pivot = engine::Vec2(0.0f);
    layout.sizeDelta = {100, 100};
    button.AddComponent<engine::Image>();
  }
  void Down(int finger, engine::Vec2 at) {
    input.QueueFingerDown(finger, at);
    RunFrames(1);
  }
  void Up(int finger, engine::Vec2 at) {
    input.QueueFingerUp(finger, at);
    RunFrames(1);
  }
  engine::InputSystem& input = world.GetSystem<engine::InputSystem>();
  const engine::Vec2 onButton{50, 50};
  const engine::Vec2 onPlayArea{300, 600};
};

TEST_F(FingerTest, ATouchOnTheUiDoesNotStartTheLevelUntilItsFingerLifts) {
  Down(0, onPlayArea);  // no level yet: nobody listens
  Up(0, onPlayArea);
  Levels().Setup(0, &a);
  EXPECT_FALSE(Levels().HasStarted());

  Down(1, onButton);
  EXPECT_TRUE(Levels().IsUITouch());
  EXPECT_FALSE(Levels().HasStarted());
  Down(2, onPlayArea);  // the button finger is still held
  EXPECT_FALSE(Levels().HasStarted());
  Up(2, onPlayArea);
  EXPECT_FALSE(Levels().IsUITouch());
  Up(1, onButton);
  Down(3, onPlayArea);
  EXPECT_TRUE(Levels().HasStarted());
  Up(3, onPlayArea);

  // A new level starts untouched.
  Levels().Setup(1, &b);
  EXPECT_FALSE(Levels().HasStarted());
  Down(4, onPlayArea);  // the old level's handlers are gone, the new ones not yet there
  EXPECT_FALSE(Levels().HasStarted());
}

}  // namespace
