// A level template built from content: its static scene, its anchors in order, and the
// director's tables on the copy's root.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "content/ContentLoader.h"
#include "content/LevelPrefab.h"
#include "content/LevelTemplate.h"
#include "content/Palette.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Display.h"
#include "engine/render/MeshRenderer.h"
#include "support/WorldFixture.h"

namespace {

// GoogleTest builds a new fixture for each test, so world and log start afresh and the levels
// built by one test cannot show up in another.
class LevelPrefabTest : public testing_support::WorldFixture {};

TEST_F(LevelPrefabTest, ACopyPlacesSceneryAndAnchorsAndCarriesTheTables) {
  auto definition = std::make_shared<content::LevelDefinition>();
  definition->name = "Test Stall";
  definition->scenery.push_back({"Awning",
                                 engine::PrimitiveMesh::Box,
                                 "awningRed",
                                 content::palette::kAwningRed,
                                 {0, 3, -3},
                                 {0, 0, 0},
                                 {8, 0.2f, 2}});
  definition->counterPositions = {{-1, 0, -4}, {1, 0, -4}};
  definition->machinePositions = {{0, 0, 1}};
  definition->coordinator.upgrades[content::UpgradeKind::Chef] = {{0, 1}, {60, 2}};
  const engine::Prefab prefab = content::MakeLevelPrefab(definition);

  engine::GameObject& holder = world.CreateObject("LevelHolder");
  // The holder stands off the origin so that local and world positions differ: the counter at x 1
  // must come out at 11 and the machine at x 0 at 10. A copy that ignored its parent would fail.
  holder.GetTransform().SetLocalPosition({10, 0, 0});
  // Two copies come from the same prefab and both stay in the world, so building one must not use
  // up or alter what the next one needs.
  for (int copy = 0; copy < 2; ++copy) {
    engine::GameObject* root = world.Instantiate(prefab, &holder.GetTransform());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Name(), "Test Stall");
    const auto* level = root->GetComponent<content::LevelTemplate>();
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->counterPositions.size(), 2u);
    // Anchor names count from 0, so the second counter is CounterAnchor1; name and position
    // together show that the order of the definition is kept.
    EXPECT_EQ(level->counterPositions[1]->Name(), "CounterAnchor1");
    EXPECT_EQ(level->counterPositions[1]->GetTransform().Position(), engine::Vec3(11, 0, -4));
    ASSERT_EQ(level->machinePositions.size(), 1u);
    EXPECT_EQ(level->machinePositions[0]->GetTransform().Position(), engine::Vec3(10, 0, 1));
    EXPECT_EQ(level->Coordinator().upgrades[content::UpgradeKind::Chef][1].price, 60);
    const auto* awning = root->GetComponentInChildren<engine::MeshRenderer>();
    ASSERT_NE(awning, nullptr);
    EXPECT_EQ(awning->FinalColor(), content::palette::kAwningRed);
    EXPECT_EQ(awning->GetGameObject().GetTransform().LocalScale(), engine::Vec3(8, 0.2f, 2));
  }
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(LevelPrefabTest, ACopyBringsTheMainCameraWhereTheFileSays) {
  auto definition = std::make_shared<content::LevelDefinition>();
  definition->name = "Test Stall";
  // Position, the point to look at, then the field of view. With the holder at x 10 the two points
  // become (12, 10, -12) and (12, 1, -3) in the world.
  definition->camera = {{2, 10, -12}, {2, 1, -3}, 35.0f};
  engine::GameObject& holder = world.CreateObject("LevelHolder");
  holder.GetTransform().SetLocalPosition({10, 0, 0});
  world.Instantiate(content::MakeLevelPrefab(definition), &holder.GetTransform());

  const engine::Camera* camera = engine::Camera::Main(world);
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->GetGameObject().Name(), "LevelCamera");
  EXPECT_FLOAT_EQ(camera->FieldOfView(), 35.0f);
  // Placed and aimed in the level's space, so a moved level keeps its view.
  const engine::Vec3 at = camera->GetTransform().Position();
  EXPECT_NEAR(glm::length(at - engine::Vec3(12, 10, -12)), 0.0f, 1e-4f);
  const engine::Vec2 size = world.GetSystem<engine::Display>().Size();
  // The aim is tested by projection rather than by rotation: the point looked at must fall within
  // half a pixel of the screen's centre. The depth check is needed too, since a point straight
  // behind the camera could also project to the centre.
  const engine::Vec3 target = camera->WorldToScreenPoint({12, 1, -3});
  EXPECT_NEAR(target.x, size.x / 2, 0.5f);
  EXPECT_NEAR(target.y, size.y / 2, 0.5f);
  EXPECT_GT(target.z, 0.0f);
  EXPECT_TRUE(log.Errors().empty());
}

// The simulation's fixed geometry: customers on the ground, chefs and machines on the kitchen
// floor, and a phone held upright sees all of it between the coins and the upgrade buttons.
// A truck's floor comes with its segments: the truck level's tests look at it.
TEST_F(LevelPrefabTest, ShippedStallsKeepTheirGroundAndKitchenFloorAndFrameTheAction) {
  const content::ContentResult loaded = content::LoadGameContent(content::DefaultContentFolder());
  ASSERT_TRUE(loaded.Ok()) << loaded.error;
  // The pixel limits further down are written for this 540 by 960 portrait size, so change them
  // together.
  world.GetSystem<engine::Display>().SetSize({540, 960});
  for (const auto& definition : loaded.content.levels) {
    if (definition->kind != content::LevelKind::Stall) continue;
    SCOPED_TRACE(definition->name);
    const auto floor = std::find_if(definition->scenery.begin(), definition->scenery.end(),
                                    [](const auto& piece) { return piece.name == "KitchenFloor"; });
    ASSERT_NE(floor, definition->scenery.end());
    // The height check and onFloor take half the scale as the floor's extent, which holds only
    // while the floor is not turned.
    EXPECT_EQ(floor->rotation, engine::Vec3(0.0f));
    // The top face is the centre plus half the thickness: a floor 0.2 thick centred at y 0.9 has
    // its top at 1.0.
    EXPECT_NEAR(floor->position.y + floor->scale.y / 2, 1.0f, 1e-4f);
    // Looks at x and z alone and pulls each edge in by margin: on a floor 10 wide with margin 0.2,
    // a point may lie up to 4.8 from the centre.
    const auto onFloor = [&](engine::Vec3 p, float margin) {
      return std::fabs(p.x - floor->position.x) <= floor->scale.x / 2 - margin &&
             std::fabs(p.z - floor->position.z) <= floor->scale.z / 2 - margin;
    };
    // New chefs appear within 1 of (0, 1, 0).
    EXPECT_TRUE(onFloor({0, 1, 0}, 1.0f));

    std::vector<engine::Vec3> seen;
    const auto& counters = definition->counterPositions;
    for (size_t i = 0; i < counters.size(); ++i) {
      EXPECT_EQ(counters[i].y, 0.0f);
      EXPECT_TRUE(onFloor(counters[i] + engine::Vec3(0, 1, 0.8f), 0.2f)) << "take-order spot " << i;
      if (i > 0) {
        // Counters must be listed by rising x, as an entry out of order gives a negative gap; the
        // 1e-4 absorbs float rounding when the gap is exactly 2.2.
        EXPECT_GE(counters[i].x - counters[i - 1].x, 2.2f - 1e-4f);
      }
      seen.push_back(counters[i] + engine::Vec3(0, 1.6f, 0));     // counter top
      seen.push_back(counters[i] + engine::Vec3(0, 2.8f, 0.8f));  // the taker's head
      seen.push_back(counters[i] + engine::Vec3(0, 0, -3.2f));    // the end of the line
    }
    const auto& machines = definition->machinePositions;
    for (size_t i = 0; i < machines.size(); ++i) {
      EXPECT_EQ(machines[i].y, 1.0f);
      EXPECT_TRUE(onFloor(machines[i] + engine::Vec3(0, 0, -2.75f), 0.2f)) << "machine line " << i;
      EXPECT_TRUE(onFloor(machines[i] + engine::Vec3(0, 0, 0.5f), 0.0f)) << "machine " << i;
      if (i > 0) {
        EXPECT_GE(machines[i].x - machines[i - 1].x, 2.4f - 1e-4f);
      }
      for (float side : {-0.8f, 0.8f}) {
        seen.push_back(machines[i] + engine::Vec3(side, 2.2f, 0.5f));  // top back corners
      }
    }
    for (float x : {-3.0f, 0.0f}) seen.push_back({x, 0, -9});  // where buyers leave the sidewalk

    // Built without a parent, so the points gathered in level space can be used as world
    // positions.
    engine::GameObject* root = world.Instantiate(content::MakeLevelPrefab(definition));
    RunFrames(1);
    const engine::Camera* camera = engine::Camera::Main(world);
    ASSERT_NE(camera, nullptr);
    for (const engine::Vec3& point : seen) {
      const engine::Vec3 screen = camera->WorldToScreenPoint(point);
      const std::string where = "(" + std::to_string(point.x) + ", " + std::to_string(point.y) +
                                ", " + std::to_string(point.z) + ")";
      EXPECT_GT(screen.z, 0.0f) << where;
      EXPECT_GT(screen.x, 0.0f) << where;
      EXPECT_LT(screen.x, 540.0f) << where;
      // Across the width the whole screen counts, but of the 960 pixels of height only the band
      // from 268.8 to 844.8 does.
      EXPECT_GT(screen.y, 0.28f * 960.0f) << where;
      EXPECT_LT(screen.y, 0.88f * 960.0f) << where;
    }
    // Each level brings its own camera, so this one is removed and a frame run before the next
    // level is built; Camera::Main has to answer with the camera of the level under test.
    world.Destroy(root);
    RunFrames(1);
  }
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(LevelPrefabTest, EveryShippedLevelBuildsWithoutErrors) {
  const content::ContentResult loaded = content::LoadGameContent(content::DefaultContentFolder());
  ASSERT_TRUE(loaded.Ok()) << loaded.error;
  for (const auto& definition : loaded.content.levels) {
    engine::GameObject* root = world.Instantiate(content::MakeLevelPrefab(definition));
    ASSERT_NE(root, nullptr);
    const auto* level = root->GetComponent<content::LevelTemplate>();
    EXPECT_EQ(level->counterPositions.size(), definition->counterPositions.size());
    EXPECT_EQ(level->machinePositions.size(), definition->machinePositions.size());
  }
  // The frames run once all levels stand in the world, so errors logged while they run are caught
  // as well as those from building.
  RunFrames(2);
  EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
