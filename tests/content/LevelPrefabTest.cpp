// A level template built from content: its static scene, its anchors in order, and the
// director's tables on the copy's root.
#include <memory>

#include <gtest/gtest.h>

#include "content/ContentLoader.h"
#include "content/LevelPrefab.h"
#include "content/LevelTemplate.h"
#include "engine/render/MeshRenderer.h"
#include "support/WorldFixture.h"
#include "view/Palette.h"

namespace {

class LevelPrefabTest : public testing_support::WorldFixture {};

TEST_F(LevelPrefabTest, ACopyPlacesSceneryAndAnchorsAndCarriesTheTables) {
  auto definition = std::make_shared<content::LevelDefinition>();
  definition->name = "Test Stall";
  definition->scenery.push_back({"Awning",
                                 engine::PrimitiveMesh::Box,
                                 "awningRed",
                                 view::palette::kAwningRed,
                                 {0, 3, -3},
                                 {0, 0, 0},
                                 {8, 0.2f, 2}});
  definition->counterPositions = {{-1, 0, -4}, {1, 0, -4}};
  definition->machinePositions = {{0, 0, 1}};
  definition->coordinator.chefUpgrades = {{0, 1}, {60, 2}};
  const engine::Prefab prefab = content::MakeLevelPrefab(definition);

  engine::GameObject& holder = world.CreateObject("LevelHolder");
  holder.GetTransform().SetLocalPosition({10, 0, 0});
  for (int copy = 0; copy < 2; ++copy) {
    engine::GameObject* root = world.Instantiate(prefab, &holder.GetTransform());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Name(), "Test Stall");
    const auto* level = root->GetComponent<content::LevelTemplate>();
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->counterPositions.size(), 2u);
    EXPECT_EQ(level->counterPositions[1]->Name(), "CounterAnchor1");
    EXPECT_EQ(level->counterPositions[1]->GetTransform().Position(), engine::Vec3(11, 0, -4));
    ASSERT_EQ(level->machinePositions.size(), 1u);
    EXPECT_EQ(level->machinePositions[0]->GetTransform().Position(), engine::Vec3(10, 0, 1));
    EXPECT_EQ(level->Coordinator().chefUpgrades[1].price, 60);
    const auto* awning = root->GetComponentInChildren<engine::MeshRenderer>();
    ASSERT_NE(awning, nullptr);
    EXPECT_EQ(awning->FinalColor(), view::palette::kAwningRed);
    EXPECT_EQ(awning->GetGameObject().GetTransform().LocalScale(), engine::Vec3(8, 0.2f, 2));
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
  RunFrames(2);
  EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
