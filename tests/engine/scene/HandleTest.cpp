// Generational handles and Ref<T>.
#include <gtest/gtest.h>

#include "support/WorldFixture.h"

namespace {

using Handles = testing_support::WorldFixture;

// Has no behavior of its own; it gives the component Ref tests a type to point at.
class Tag : public engine::Component {};

TEST_F(Handles, StaleHandleToARecycledSlotNeverResolves) {
  engine::GameObject& first = world.CreateObject("first");
  const engine::ObjectId oldId = first.Id();
  const engine::Ref<engine::GameObject> oldRef(first);
  world.Destroy(&first);
  // Destroy alone keeps the slot occupied. The frame has to end before the slot can be reused by
  // the next object.
  world.Step();

  engine::GameObject& second = world.CreateObject("second");
  // Without reuse of the index, the generation checks below would prove nothing.
  ASSERT_EQ(second.Id().index, oldId.index) << "the freed slot is reused";
  EXPECT_NE(second.Id().generation, oldId.generation);
  EXPECT_EQ(world.Resolve(oldId), nullptr);
  EXPECT_FALSE(oldRef.Exists());
  EXPECT_EQ(oldRef.Get(), nullptr);
  EXPECT_EQ(world.Resolve(second.Id()), &second);
}

TEST_F(Handles, NoneAndOutOfRangeIdsResolveToNothing) {
  EXPECT_EQ(world.Resolve(engine::ObjectId{}), nullptr);
  // Index 999 lies far beyond the slots in use, so this checks the range and not the generation.
  EXPECT_EQ(world.Resolve(engine::ObjectId{999, 1}), nullptr);
  const engine::Ref<engine::GameObject> empty;
  EXPECT_FALSE(empty);
  EXPECT_TRUE(empty.Id().IsNone());
}

TEST_F(Handles, ComponentRefsEndWithTheirObject) {
  engine::GameObject& object = world.CreateObject("chef");
  const engine::Ref<Tag> tag(object.AddComponent<Tag>());
  EXPECT_EQ(tag->GetGameObject().Name(), "chef");
  EXPECT_TRUE(tag == engine::Ref<Tag>(object.GetComponent<Tag>()));
  world.Destroy(&object);
  world.Step();
  EXPECT_FALSE(tag.Exists());
}

TEST_F(Handles, RefsFromDifferentWorldsDoNotMix) {
  engine::World other(9);
  const engine::Ref<engine::GameObject> here(world.CreateObject("here"));
  const engine::Ref<engine::GameObject> there(other.CreateObject("there"));
  // With equal ids, only the world each Ref belongs to can tell the two apart in the comparison
  // below.
  ASSERT_EQ(here.Id(), there.Id());  // same slot and generation in two worlds
  EXPECT_FALSE(here == there);
  EXPECT_EQ(there->Name(), "there");
}

}  // namespace
