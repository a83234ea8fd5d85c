// Finger events: when they arrive in the frame, what a Finger says, and the over-UI flag.
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "InputFixture.h"

namespace {

using engine::Finger;
using engine::Vec2;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using FingerTest = input_test::InputFixture;

// Marks in the journal where component updates fall in a frame, so a test can see which finger
// events came before them. The journal is held by reference and must outlive the component.
class UpdateNote : public engine::Component {
 public:
  explicit UpdateNote(std::vector<std::string>& journal) : journal(journal) {}
  void Update() override { journal.push_back("Update"); }

 private:
  std::vector<std::string>& journal;
};

TEST_F(FingerTest, QueuedEventsArriveInOrderBeforeUpdate) {
  world.CreateObject("game").AddComponent<UpdateNote>(journal);
  RecordFingers();
  // Runs one frame and clears the journal, so what follows starts with an empty record and a
  // component that has already updated.
  RunFrames(1);
  journal.clear();

  input.QueueFingerDown(0, {100, 100});
  input.QueueFingerDown(1, {400, 100});
  input.QueueFingerMove(0, {130, 140});
  input.QueueFingerUp(1, {400, 120});
  EXPECT_THAT(journal, IsEmpty()) << "nothing is delivered outside the frame";
  RunFrames(1);
  EXPECT_THAT(journal, ElementsAre("down 0 (100,100)", "down 1 (400,100)", "update 0 (130,140)",
                                   "up 1 (400,120)", "Update"));
  journal.clear();

  // An event queued by a handler waits for the next frame.
  input.SubscribeFingerUp([this](const Finger&) { input.QueueFingerDown(7, {1, 2}); });
  // Finger 0 is still down from the first part, where only finger 1 was lifted, so this up is
  // valid.
  input.QueueFingerUp(0, {130, 140});
  RunFrames(1);
  EXPECT_THAT(journal, ElementsAre("up 0 (130,140)", "Update"));
  journal.clear();
  RunFrames(1);
  EXPECT_THAT(journal, ElementsAre("down 7 (1,2)", "Update"));
}

TEST_F(FingerTest, AFingerKnowsWhereItStartedItsLastMoveAndItsAge) {
  std::vector<Finger> seen;
  // Each event is stored as a copy of the finger, so later changes to the live finger cannot alter
  // what an earlier entry says.
  const auto keep = [&seen](const Finger& f) { seen.push_back(f); };
  input.SubscribeFingerDown(keep);
  input.SubscribeFingerUpdate(keep);
  input.SubscribeFingerUp(keep);

  input.QueueFingerDown(3, {100, 100});
  RunFrames(1);
  ASSERT_NE(input.GetFinger(3), nullptr);
  EXPECT_EQ(input.FingerCount(), 1u);
  // Frames without events deliver nothing to the handlers, yet the finger keeps ageing: the down,
  // two moves and the up make exactly the four entries checked below.
  RunFrames(9);
  input.QueueFingerMove(3, {110, 90});
  input.QueueFingerMove(3, {150, 90});
  RunFrames(1);
  input.QueueFingerUp(3, {150, 80});
  // The up is delivered in the first of these frames; the other four show that nothing more
  // arrives once the finger is gone.
  RunFrames(5);

  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].age, 0.0f);
  EXPECT_EQ(seen[0].delta, Vec2(0, 0));
  EXPECT_EQ(seen[2].screenPosition, Vec2(150, 90));
  EXPECT_EQ(seen[2].delta, Vec2(40, 0)) << "since the previous event, not the start";
  EXPECT_EQ(seen[2].startScreenPosition, Vec2(100, 100));
  // The down arrived in frame 1 and the moves in frame 11, after nine idle frames, which makes ten
  // steps.
  EXPECT_NEAR(seen[2].age, 10 * step, 1e-4f);
  // The up itself carries the last movement, from (150,90) to (150,80), without a separate update
  // event.
  EXPECT_EQ(seen[3].delta, Vec2(0, -10));
  EXPECT_NEAR(seen[3].age, 11 * step, 1e-4f);
  EXPECT_EQ(input.GetFinger(3), nullptr);
  EXPECT_EQ(input.FingerCount(), 0u);
}

// The flag is settled by the down position and then kept. The panel covers 0 to 200 on both axes,
// so finger 0 keeps its mark at (300,400) and finger 1 gains none at (100,100).
TEST_F(FingerTest, AFingerThatStartsOnTheUiIsOverItForItsWholeLife) {
  MakePanel("panel", {0, 0}, {200, 200});
  RecordFingers();
  input.QueueFingerDown(0, {100, 100});  // on the panel
  input.QueueFingerDown(1, {300, 300});  // off it
  RunFrames(1);
  input.QueueFingerMove(0, {300, 400});  // off the panel now
  input.QueueFingerMove(1, {100, 100});  // onto it now
  RunFrames(1);
  input.QueueFingerUp(0, {300, 400});
  input.QueueFingerUp(1, {100, 100});
  RunFrames(1);
  EXPECT_THAT(journal,
              ElementsAre("down 0 (100,100) ui", "down 1 (300,300)", "update 0 (300,400) ui",
                          "update 1 (100,100)", "up 0 (300,400) ui", "up 1 (100,100)"));
}

TEST_F(FingerTest, EventsThatMakeNoSenseAreDroppedWithAnError) {
  RecordFingers();
  input.QueueFingerMove(4, {1, 1});
  input.QueueFingerUp(4, {1, 1});
  input.QueueFingerCancel(4);
  input.QueueFingerDown(5, {1, 1});
  // The second down must not replace the first: finger 5 is reported once, at (1,1), and the
  // repeat only logs an error.
  input.QueueFingerDown(5, {2, 2});
  RunFrames(1);
  EXPECT_THAT(journal, ElementsAre("down 5 (1,1)"));
  EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("finger 4 moved without going down"),
                                        HasSubstr("finger 4 came up without going down"),
                                        HasSubstr("finger 4 was cancelled without going down"),
                                        HasSubstr("finger 5 went down while already down")));
}

}  // namespace
