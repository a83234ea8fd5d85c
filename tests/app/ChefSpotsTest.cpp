// Chefs appear at free spots of the kitchen floor on every shipped level: restarted with every
// chef bought, none stands inside a machine or another chef.
#include <string>

#include <gtest/gtest.h>

#include "content/ContentLoader.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "engine/storage/WholeFile.h"
#include "flow/GameManager.h"
#include "session/GameSession.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

// Distance along the floor with height left out: points (0, 2, 0) and (3, 0, 4) are 5 apart.
float FloorDistance(engine::Vec3 a, engine::Vec3 b) {
  return glm::length(engine::Vec2(a.x - b.x, a.z - b.z));
}

class ChefSpotsTest : public testing::TestWithParam<int> {};

TEST_P(ChefSpotsTest, EveryChefStandsClearOfTheMachinesAndEachOther) {
  testing_support::LogCapture log;
  testing_support::TempFolder folder;
  // Every chef and machine the tables sell; a level with fewer anchors builds what fits.
  ASSERT_TRUE(engine::WriteFileAtomic(folder / "gameStore.json",
                                      R"({"chefLevel":9,"machineLevel":9})")
                  .Ok());
  std::string error;
  auto session =
      app::GameSession::Create(app::SessionOptions{7, folder.Path(), {}, GetParam()}, &error);
  ASSERT_NE(session, nullptr) << error;
  // The first round checks the level as created, the next two check it after a restart within the
  // same session.
  for (int restart = 0; restart < 3; ++restart) {
    for (int i = 0; i < 3; ++i) session->World().Step(engine::kFixedStep);
    // Fetched anew in each round, so no director pointer is carried across RestartLevel.
    const simulation::Coordinator* d = session->Director();
    ASSERT_NE(d, nullptr);
    // With no chefs the loops below would pass without checking anything.
    ASSERT_GE(d->Chefs().size(), 1u);
    for (size_t i = 0; i < d->Chefs().size(); ++i) {
      const engine::Vec3 chef = d->Chefs()[i]->GetTransform().Position();
      // Each anchor in the list counts, with no look at whether a machine stands on it.
      for (const auto& anchor : d->machinePositions) {
        EXPECT_GE(FloorDistance(chef, anchor->GetTransform().Position()),
                  content::DirectorTuning::kMachineClearance)
            << "chef " << i << " inside a machine";
      }
      // Only earlier chefs, so each pair is measured once and no chef against itself: chef 2 is
      // held against 0 and 1.
      for (size_t j = 0; j < i; ++j) {
        EXPECT_GE(FloorDistance(chef, d->Chefs()[j]->GetTransform().Position()),
                  content::DirectorTuning::kChefClearance)
            << "chefs " << j << " and " << i;
      }
    }
    flow::GameManager::Instance()->RestartLevel();
  }
  EXPECT_TRUE(log.Errors().empty());
}

// The indices of the loaded levels, gathered while the tests are being registered, so a level
// added to the content gets its own case: three levels give 0, 1 and 2.
std::vector<int> Levels() {
  const content::ContentResult loaded = content::LoadGameContent(content::DefaultContentFolder());
  std::vector<int> levels;
  for (size_t i = 0; i < loaded.content.levels.size(); ++i) levels.push_back(static_cast<int>(i));
  return levels;
}

INSTANTIATE_TEST_SUITE_P(Levels, ChefSpotsTest, testing::ValuesIn(Levels()),
                         [](const auto& info) { return "level" + std::to_string(info.param); });

}  // namespace
