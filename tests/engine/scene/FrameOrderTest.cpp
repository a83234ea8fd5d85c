// The frame order, pinned: which callback runs in which frame and in what sequence.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/WorldFixture.h"

namespace {

using testing::ElementsAre;
using testing_support::Recorder;

struct PhaseRecorder : engine::WorldSystem {
  std::vector<std::string>* journal = nullptr;
  void Input(engine::World&) override { journal->push_back("system.Input"); }
  void Animate(engine::World&) override { journal->push_back("system.Animate"); }
  void Draw(engine::World&) override { journal->push_back("system.Draw"); }
};

// Logs around one wait per frame, so the routine pass shows up in the journal.
engine::Routine Ticker(std::vector<std::string>* journal) {
  journal->push_back("routine.first-step");
  while (true) {
    co_await engine::NextFrame();
    journal->push_back("routine.resumed");
  }
}

class RoutineRecorder : public Recorder {
 public:
  using Recorder::Recorder;
  std::vector<std::string>* sink = nullptr;
  void Start() override {
    Recorder::Start();
    StartRoutine(Ticker(sink));
  }
};

using FrameOrder = testing_support::WorldFixture;

TEST_F(FrameOrder, OneFrameRunsItsStepsInOrder) {
  world.GetSystem<PhaseRecorder>().journal = &journal;
  auto& a = world.CreateObject("a").AddComponent<RoutineRecorder>(journal, "a");
  a.sink = &journal;
  world.CreateObject("b").AddComponent<Recorder>(journal, "b");
  EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"));

  journal.clear();
  world.Step();
  EXPECT_THAT(journal, ElementsAre("system.Input", "a.Start", "routine.first-step", "b.Start",
                                   "a.Update", "b.Update", "system.Animate", "a.LateUpdate",
                                   "b.LateUpdate", "system.Draw"));
  journal.clear();
  world.Step();
  EXPECT_THAT(journal,
              ElementsAre("system.Input", "a.Update", "b.Update", "routine.resumed",
                          "system.Animate", "a.LateUpdate", "b.LateUpdate", "system.Draw"));
}

// Systems that first reach for another system from inside a phase grow the list mid-loop.
struct LateComer : engine::WorldSystem {
  int animated = 0;
  void Animate(engine::World&) override { ++animated; }
};
struct Reacher : engine::WorldSystem {
  void Input(engine::World& world) override {
    for (int i = 0; i < 8; ++i) world.GetSystem<LateComer>();
  }
};
struct Filler1 : engine::WorldSystem {};
struct Filler2 : engine::WorldSystem {};
struct Filler3 : engine::WorldSystem {};

TEST_F(FrameOrder, ASystemCreatedDuringAPhaseJoinsTheRestOfTheFrame) {
  world.GetSystem<Reacher>();
  world.GetSystem<Filler1>();
  world.GetSystem<Filler2>();
  world.GetSystem<Filler3>();  // four: a full list, so the next one moves it
  world.Step();
  EXPECT_EQ(world.GetSystem<LateComer>().animated, 1);
}

// Creates one Recorder from its Update, once.
class Spawner : public engine::Component {
 public:
  explicit Spawner(std::vector<std::string>& journal) : journal(journal) {}
  void Update() override {
    journal.push_back("spawner.Update");
    if (!spawned) {
      spawned = true;
      GetWorld().CreateObject("child").AddComponent<Recorder>(journal, "child");
    }
  }

 private:
  std::vector<std::string>& journal;
  bool spawned = false;
};

TEST_F(FrameOrder, ObjectCreatedDuringUpdateStartsBeforeItsFirstUpdate) {
  world.CreateObject("spawner").AddComponent<Spawner>(journal);
  world.Step();
  EXPECT_THAT(journal, ElementsAre("spawner.Update", "child.Awake", "child.OnEnable"));
  journal.clear();
  world.Step();
  EXPECT_THAT(journal,
              ElementsAre("child.Start", "spawner.Update", "child.Update", "child.LateUpdate"));
}

// Destroys a target from its Update.
class Killer : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
  void Update() override {
    if (target) GetWorld().Destroy(target.Get());
  }
};

TEST_F(FrameOrder, ObjectDestroyedByAnotherUpdateIsNotUpdatedAgain) {
  auto& killer = world.CreateObject("killer").AddComponent<Killer>();
  engine::GameObject& victim = world.CreateObject("victim");
  victim.AddComponent<Recorder>(journal, "victim");
  world.Step();  // both start; the killer has no target yet
  killer.target = &victim;
  journal.clear();

  world.Step();
  // Killed before its turn: no Update, no LateUpdate; OnDisable and OnDestroy at frame end.
  EXPECT_THAT(journal, ElementsAre("victim.OnDisable", "victim.OnDestroy"));
  EXPECT_FALSE(killer.target.Exists());
  journal.clear();
  world.Step();
  EXPECT_TRUE(journal.empty());
}

// Destroys come one or a few a frame, as passers-by leave; the survivors and the newcomers must
// keep updating, and the scene keep listing its objects, in creation order throughout, however
// the freed places are reclaimed.
TEST_F(FrameOrder, UpdatesAndObjectsKeepCreationOrderAcrossManyDestroys) {
  class Tagged : public engine::Component {
   public:
    Tagged(std::vector<int>& seen, int tag) : seen(seen), tag(tag) {}
    void Update() override { seen.push_back(tag); }
    void LateUpdate() override { seen.push_back(-tag); }
    std::vector<int>& seen;
    int tag;
  };
  std::vector<int> seen;
  std::vector<engine::GameObject*> alive;
  std::vector<int> aliveTags;
  int next = 1;
  auto spawn = [&] {
    engine::GameObject& object = world.CreateObject("o" + std::to_string(next));
    object.AddComponent<Tagged>(seen, next);
    alive.push_back(&object);
    aliveTags.push_back(next++);
  };
  for (int i = 0; i < 40; ++i) spawn();
  world.Step();
  // Each frame: destroy a few from the front, middle and back, and add one newcomer.
  for (int frame = 0; frame < 30; ++frame) {
    for (int where = 0; where < 3 && alive.size() > 3; ++where) {
      const size_t pick = where == 0 ? 0 : where == 1 ? alive.size() / 2 : alive.size() - 1;
      world.Destroy(alive[pick]);
      alive.erase(alive.begin() + static_cast<std::ptrdiff_t>(pick));
      aliveTags.erase(aliveTags.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    spawn();  // starts next frame
    world.Step();
    seen.clear();
    world.Step();
    std::vector<int> expected;
    for (int tag : aliveTags) expected.push_back(tag);
    for (int tag : aliveTags) expected.push_back(-tag);
    ASSERT_EQ(seen, expected) << "frame " << frame;
    std::vector<std::string> names;
    world.ForEachObject([&names](const engine::GameObject& o) { names.push_back(o.Name()); });
    std::vector<std::string> expectedNames;
    for (int tag : aliveTags) expectedNames.push_back("o" + std::to_string(tag));
    ASSERT_EQ(names, expectedNames) << "frame " << frame;
    ASSERT_EQ(world.ObjectCount(), aliveTags.size());
  }
}

TEST_F(FrameOrder, EachSystemTypeHasOneInstancePerWorld) {
  struct First : engine::WorldSystem {};
  struct Second : engine::WorldSystem {};
  engine::World other(2);
  First& first = world.GetSystem<First>();
  Second& second = world.GetSystem<Second>();
  EXPECT_EQ(&world.GetSystem<First>(), &first);
  EXPECT_EQ(&world.GetSystem<Second>(), &second);
  EXPECT_NE(static_cast<void*>(&first), static_cast<void*>(&second));
  EXPECT_NE(&other.GetSystem<Second>(), &second) << "each world has its own";
  EXPECT_EQ(&other.GetSystem<Second>(), &other.GetSystem<Second>());
}

TEST_F(FrameOrder, DestroyInsideUpdateKeepsTheObjectUsableUntilTheFrameEnds) {
  // The destroyer looks at its own object after destroying it, as callbacks often do.
  class SelfDestruct : public engine::Component {
   public:
    std::string seen;
    void Update() override {
      GetWorld().Destroy(&GetGameObject());
      seen = GetGameObject().Name();
    }
  };
  auto& self = world.CreateObject("bomb").AddComponent<SelfDestruct>();
  engine::Ref<SelfDestruct> ref(self);
  world.Step();
  EXPECT_EQ(world.ObjectCount(), 0u);
  EXPECT_FALSE(ref.Exists());
}

}  // namespace
