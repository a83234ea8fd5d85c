// Awake, OnEnable, OnDisable and OnDestroy: when they run, and that they run once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/WorldFixture.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing_support::Recorder;

using Lifecycle = testing_support::WorldFixture;

// Looks for a sibling in Awake: it must already be there when built from a template.
class NeedsSibling : public engine::Component {
 public:
  // Stays false if Awake runs before the Recorder is added, so it reveals a wake that came too
  // early.
  bool foundSibling = false;
  void Awake() override { foundSibling = GetGameObject().GetComponent<Recorder>() != nullptr; }
};

TEST_F(Lifecycle, InstantiateWakesTheWholeCopyAfterItIsBuilt) {
  const engine::Prefab prefab{
      "Stall", [this](engine::GameObject& root) {
        // Added before the Recorder on purpose: waking each component as it is added would leave
        // foundSibling false.
        root.AddComponent<NeedsSibling>();
        root.AddComponent<Recorder>(journal, "root");
        engine::World& w = root.GetWorld();
        // The child is made through the world and not through the root, yet its waking is held
        // back until the builder returns too.
        w.CreateObject("Counter", &root.GetTransform()).AddComponent<Recorder>(journal, "counter");
        EXPECT_THAT(journal, IsEmpty());  // nothing woke mid-build
      }};
  engine::GameObject* stall =
      world.Instantiate(prefab, engine::Vec3(1, 2, 3), engine::QuatFromEuler({0, 90, 0}));
  ASSERT_NE(stall, nullptr);
  EXPECT_TRUE(stall->GetComponent<NeedsSibling>()->foundSibling);
  // Each component gets Awake and OnEnable as a pair, root before child. NeedsSibling writes
  // nothing to the journal.
  EXPECT_THAT(journal,
              ElementsAre("root.Awake", "root.OnEnable", "counter.Awake", "counter.OnEnable"));
  EXPECT_EQ(stall->Name(), "Stall");
  EXPECT_EQ(stall->GetTransform().Position(), engine::Vec3(1, 2, 3));
  // Children are placed relative to the root's position and rotation.
  const engine::Transform& counter = *stall->GetTransform().Children().at(0);
  // The counter was given no local offset, so it sits exactly at the root's position.
  EXPECT_EQ(counter.Position(), engine::Vec3(1, 2, 3));
}

TEST_F(Lifecycle, TemplateWithoutBuilderIsAnErrorAndMakesNothing) {
  // A null builder gives a null result and one error, and leaves no half-made object behind in the
  // world.
  EXPECT_EQ(world.Instantiate(engine::Prefab{"Empty", nullptr}), nullptr);
  EXPECT_EQ(world.ObjectCount(), 0u);
  EXPECT_THAT(log.Errors(), ElementsAre(testing::HasSubstr("\"Empty\" has no builder")));
}

TEST_F(Lifecycle, ActivationFollowsTheHierarchy) {
  engine::GameObject& parent = world.CreateObject("parent");
  engine::GameObject& child = world.CreateObject("child", &parent.GetTransform());
  // Deactivated before the component is added, so that adding it cannot trigger Awake.
  child.SetActive(false);
  auto& recorder = child.AddComponent<Recorder>(journal, "child");
  EXPECT_THAT(journal, IsEmpty()) << "Awake waits for the object to be active";

  child.SetActive(true);
  EXPECT_THAT(journal, ElementsAre("child.Awake", "child.OnEnable"));
  journal.clear();

  parent.SetActive(false);
  EXPECT_FALSE(child.ActiveInHierarchy());
  EXPECT_TRUE(child.ActiveSelf());
  // Flips the child's own flag while the parent holds it inactive. It must end up true, or
  // reactivating the parent would not enable the child.
  child.SetActive(false);  // no change seen below an inactive parent
  child.SetActive(true);
  parent.SetActive(true);
  // One pair in all, from the parent's two changes. Awake is not repeated, as it ran at the first
  // activation.
  EXPECT_THAT(journal, ElementsAre("child.OnDisable", "child.OnEnable"));
  journal.clear();

  recorder.SetEnabled(false);
  // Repeating the same value brings no second OnDisable.
  recorder.SetEnabled(false);
  recorder.SetEnabled(true);
  EXPECT_THAT(journal, ElementsAre("child.OnDisable", "child.OnEnable"));
}

TEST_F(Lifecycle, InactiveComponentsAreNotUpdatedOrStarted) {
  engine::GameObject& object = world.CreateObject("sleeper");
  auto& recorder = object.AddComponent<Recorder>(journal, "r");
  recorder.SetEnabled(false);
  // Drops what adding and disabling logged, so the two frames below must leave the journal empty.
  journal.clear();
  RunFrames(2);
  EXPECT_THAT(journal, IsEmpty());
  recorder.SetEnabled(true);
  world.Step();
  // OnEnable comes from SetEnabled itself. Start was put off while the component was disabled and
  // now runs in the step, ahead of the first Update.
  EXPECT_THAT(journal, ElementsAre("r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"));
}

TEST_F(Lifecycle, DestroyTakesTheSubtreeAtTheEndOfTheFrameOnce) {
  engine::GameObject& parent = world.CreateObject("parent");
  engine::GameObject& child = world.CreateObject("child", &parent.GetTransform());
  parent.AddComponent<Recorder>(journal, "parent");
  child.AddComponent<Recorder>(journal, "child");
  const engine::Ref<engine::GameObject> parentRef(parent), childRef(child);
  // Gets Start and the first updates out of the way, so that the journal below holds only what
  // Destroy brings about.
  world.Step();
  journal.clear();

  world.Destroy(&parent);
  world.Destroy(&parent);  // a second call changes nothing
  // The child is already doomed along with its parent; naming it again adds neither a callback nor
  // an error.
  world.Destroy(&child);
  EXPECT_TRUE(parentRef.Exists()) << "handles resolve until the frame ends";
  EXPECT_TRUE(child.IsBeingDestroyed());
  EXPECT_THAT(journal, IsEmpty());

  world.Step();
  // No Update or LateUpdate appears, since both objects were doomed before the frame began. The
  // parent's pair comes before the child's.
  EXPECT_THAT(journal, ElementsAre("parent.OnDisable", "parent.OnDestroy", "child.OnDisable",
                                   "child.OnDestroy"));
  EXPECT_FALSE(parentRef.Exists());
  EXPECT_FALSE(childRef.Exists());
  EXPECT_EQ(world.ObjectCount(), 0u);
  EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(Lifecycle, DestroyingOneComponentLeavesItsObject) {
  engine::GameObject& object = world.CreateObject("cook");
  auto& doomed = object.AddComponent<Recorder>(journal, "doomed");
  object.AddComponent<Recorder>(journal, "kept");
  const engine::Ref<Recorder> doomedRef(doomed);
  world.Step();
  journal.clear();

  world.Destroy(&doomed);
  world.Step();
  // The doomed component misses this frame's updates, and its closing callbacks come after the
  // other component's LateUpdate.
  EXPECT_THAT(journal, ElementsAre("kept.Update", "kept.LateUpdate", "doomed.OnDisable",
                                   "doomed.OnDestroy"));
  EXPECT_FALSE(doomedRef.Exists());
  EXPECT_EQ(object.Components().size(), 1u);
  journal.clear();
  world.Step();
  EXPECT_THAT(journal, ElementsAre("kept.Update", "kept.LateUpdate"));
}

TEST_F(Lifecycle, NeverActivatedComponentGetsNoOnDestroy) {
  engine::GameObject& object = world.CreateObject("hidden");
  // The object is inactive before the component arrives, so Awake never runs, and without it
  // neither OnDisable nor OnDestroy is called.
  object.SetActive(false);
  object.AddComponent<Recorder>(journal, "r");
  world.Destroy(&object);
  world.Step();
  EXPECT_THAT(journal, IsEmpty());
}

// Destroys another object from its OnDestroy: a cascade, freed in the same flush.
class TakesAlong : public engine::Component {
 public:
  engine::Ref<engine::GameObject> other;
  // Runs while the world is already freeing objects, so this request is added to work in progress.
  void OnDestroy() override { GetWorld().Destroy(other); }
};

TEST_F(Lifecycle, OnDestroyMayDestroyMoreObjectsInTheSameFlush) {
  engine::GameObject& first = world.CreateObject("first");
  engine::GameObject& second = world.CreateObject("second");
  first.AddComponent<TakesAlong>().other = &second;
  second.AddComponent<Recorder>(journal, "second");
  world.Destroy(&first);
  world.Step();
  // A single step has to clear both objects; leaving the second for the next frame would show here
  // as a count of 1.
  EXPECT_EQ(world.ObjectCount(), 0u);
  EXPECT_THAT(journal, testing::Contains("second.OnDestroy"));
}

TEST_F(Lifecycle, BadDestroyCallsAreErrorsNotCrashes) {
  world.Destroy(static_cast<engine::GameObject*>(nullptr));
  world.Destroy(static_cast<engine::Component*>(nullptr));
  engine::Ref<engine::GameObject> stale(world.CreateObject("gone"));
  // The Ref is live here, so this is a valid call that logs nothing; the step after it makes the
  // Ref stale.
  world.Destroy(stale.Get());
  world.Step();
  // Passes the Ref itself. Get() would give null by now, and the error could not tell an ended
  // object from a missing one.
  world.Destroy(stale);
  engine::World other(2);
  world.Destroy(&other.CreateObject("foreign"));
  // Four errors for the four bad calls, in call order.
  EXPECT_THAT(
      log.Errors(),
      ElementsAre(testing::HasSubstr("no object given"), testing::HasSubstr("no component given"),
                  testing::HasSubstr("no longer exists"), testing::HasSubstr("another world")));
  // The refused call must leave the foreign object untouched in its own world.
  EXPECT_EQ(other.ObjectCount(), 1u);
}

class Marker : public engine::Component {};

TEST_F(Lifecycle, FindObjectOfTypeSkipsInactiveAndDoomedObjects) {
  EXPECT_EQ(world.FindObjectOfType<Marker>(), nullptr);
  engine::GameObject& hidden = world.CreateObject("hidden");
  auto& hiddenMarker = hidden.AddComponent<Marker>();
  hidden.SetActive(false);
  EXPECT_EQ(world.FindObjectOfType<Marker>(), nullptr);
  // Passing true includes inactive objects in the search.
  EXPECT_EQ(world.FindObjectOfType<Marker>(true), &hiddenMarker);

  auto& live = world.CreateObject("live").AddComponent<Marker>();
  EXPECT_EQ(world.FindObjectOfType<Marker>(), &live);
  world.Destroy(&live.GetGameObject());
  // A doomed object is skipped as soon as Destroy is called, before any frame ends. The hidden one
  // is still there but inactive.
  EXPECT_EQ(world.FindObjectOfType<Marker>(), nullptr);
}

TEST_F(Lifecycle, WorldShutdownDestroysEverythingOnce) {
  {
    engine::World local(3);
    engine::GameObject& root = local.CreateObject("root");
    root.AddComponent<Recorder>(journal, "root");
    local.CreateObject("child", &root.GetTransform()).AddComponent<Recorder>(journal, "child");
    // No frame has been stepped, so Start never ran; the closing callbacks below must come all the
    // same.
    journal.clear();
  }
  // Leaving the inner scope destroys the world. The journal belongs to the fixture, so it can
  // still be read here.
  EXPECT_THAT(journal, ElementsAre("root.OnDisable", "root.OnDestroy", "child.OnDisable",
                                   "child.OnDestroy"));
}

}  // namespace
