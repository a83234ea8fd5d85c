/*
 * Checks a line of users and how their task lists follow it. Entering puts a walk in front of the
 * entering task, and a user who arrives behind the head then waits; Next drops the head and sends
 * those behind it one spot forward. A ProbeTask queued after the entering task counts its steps
 * and so shows when an agent has got past the line. The remaining tests call the line directly to
 * check removal, weights, duplicates, overflow and calls that do not fit the user's state.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "StationFixture.h"
#include "simulation/stations/UseQueueTask.h"
#include "simulation/tasks/MoveTask.h"
#include "simulation/tasks/WaitTask.h"
#include "tasks/ProbeTask.h"

namespace {

using engine::Vec3;
using simulation::MoveTask;
using simulation::Queue;
using simulation::QueueUser;
using simulation::TaskAs;
using simulation::UseQueueTask;
using simulation::WaitTask;
using testing_support::ProbeTask;
using testing_support::TestAgent;

class QueueTest : public testing_support::StationFixture {
 protected:
  // Steps until `done` holds; fails the test after `limit` frames.
  void RunUntil(const std::function<bool()>& done, int limit = 2000) {
    // The condition is checked before each step, so one that already holds costs no frame and the
    // loop stops on the first frame that meets it.
    for (int i = 0; i < limit && !done(); ++i) world.Step(step);
    ASSERT_TRUE(done()) << "not reached in " << limit << " frames";
  }
  // Only the head counts; a wait further back in the list does not make the agent a waiting one.
  static bool Waiting(const TestAgent& agent) { return TaskAs<WaitTask>(agent.Head()) != nullptr; }

  // Spots one unit apart along +z from the origin, the line's object at the origin.
  Queue& line = MakeLine({Vec3(0, 0, 0), Vec3(0, 0, 1), Vec3(0, 0, 2)});
};

TEST_F(QueueTest, AtAnEmptyLineTheUserWalksToTheServiceSpotAndGoesOnWithoutWaiting) {
  TestAgent a = MakeAgent("A", Vec3(0, 0, -0.5f));
  auto* enter = Give<UseQueueTask>(a, &line, a.user);
  auto* order = Give<ProbeTask>(a);
  EXPECT_EQ(line.Length(), 1) << "creating the task puts the user in line";

  RunFrames(1);
  auto* walk = TaskAs<MoveTask>(a.Head());
  ASSERT_NE(walk, nullptr);
  EXPECT_EQ(walk->TargetPosition(), Vec3(0, 0, 0));
  // The walk was inserted in front of the entering task, which stays second until the user has
  // arrived.
  EXPECT_EQ(a.runner->TaskList()[1].get(), enter);

  RunUntil([&] { return walk->Finished(); });
  EXPECT_FALSE(enter->Finished());
  RunFrames(1);
  EXPECT_TRUE(enter->Finished()) << "the arrival is reported the frame after the walk ends";
  EXPECT_EQ(a.runner->FindTask<WaitTask>(), nullptr) << "the head never waits";
  // The entering task finished in this same frame, so the probe behind it gets its first step only
  // in the next.
  EXPECT_EQ(order->steps, 0);
  RunFrames(1);
  EXPECT_EQ(order->steps, 1);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(QueueTest, NextWalksTheWaiterUpAndReaimsTheUserStillWalking) {
  TestAgent a = MakeAgent("A", Vec3(0, 0, 0));
  TestAgent b = MakeAgent("B", Vec3(0, 0, 1));
  // C starts 8 units behind its spot at z = 2, so it is still walking once A has been served and B
  // waits.
  TestAgent c = MakeAgent("C", Vec3(0, 0, 10));
  std::vector<ProbeTask*> served;
  for (const TestAgent* agent : {&a, &b, &c}) {
    Give<UseQueueTask>(*agent, &line, agent->user);
    served.push_back(Give<ProbeTask>(*agent));
  }
  RunUntil([&] { return served[0]->steps > 0 && Waiting(b); });
  ASSERT_NE(TaskAs<MoveTask>(c.Head()), nullptr) << "C must still be on its way";

  // Next takes A off the front. B goes from index 1 to 0 and has to walk again, while C goes from
  // 2 to 1 and its walk is turned from z = 2 to z = 1.
  line.Next();
  EXPECT_EQ(line.Length(), 2);
  EXPECT_EQ(line.UserAt(0), b.user);
  // B's wait became a fresh walk into line, in front of the finished one of its first arrival.
  auto* again = TaskAs<UseQueueTask>(b.Head());
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(again->Finished());
  ASSERT_GE(b.runner->TaskList().size(), 2u);
  auto* first = TaskAs<UseQueueTask>(b.runner->TaskList()[1]);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->Finished());
  auto* reaimed = TaskAs<MoveTask>(c.Head());
  ASSERT_NE(reaimed, nullptr);
  EXPECT_EQ(reaimed->TargetPosition(), Vec3(0, 0, 1));

  RunUntil([&] { return served[1]->steps > 0 && Waiting(c); });
  EXPECT_EQ(b.Position(), Vec3(0, 0, 0));
  EXPECT_EQ(b.runner->FindTask<WaitTask>(), nullptr);
  EXPECT_EQ(c.Position(), Vec3(0, 0, 1));
  EXPECT_EQ(served[2]->steps, 0);
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(QueueTest, RemovingAMiddleUserLeavesThoseBehindOnTheirSpotsUntilNext) {
  std::vector<TestAgent> agents = {MakeAgent("A", Vec3(0, 0, 0)), MakeAgent("B", Vec3(0, 0, 1)),
                                   MakeAgent("C", Vec3(0, 0, 2))};
  for (const TestAgent& agent : agents) {
    Give<UseQueueTask>(agent, &line, agent.user);
    Give<ProbeTask>(agent);
  }
  RunUntil([&] { return Waiting(agents[1]) && Waiting(agents[2]); });

  line.Remove(agents[1].user);
  // Remove closes the gap in the list but sends nobody forward: C now has index 1 and still stands
  // at z = 2. The 30 frames give it time to move if it had been told to.
  EXPECT_EQ(line.IndexOf(agents[2].user), 1);
  RunFrames(30);
  EXPECT_TRUE(Waiting(agents[2]));
  EXPECT_EQ(agents[2].Position(), Vec3(0, 0, 2));

  // A leaves and C becomes the head, so it walks two spots in one go, from z = 2 to z = 0.
  line.Next();
  RunUntil([&] { return agents[2].Position() == Vec3(0, 0, 0); });
}

TEST_F(QueueTest, WeightIsDistancePlusTwentyPerUserAhead) {
  // These two stand 9 units away, which must not matter: only their number enters the newcomer's
  // weight.
  std::vector<TestAgent> inLine = {MakeAgent("A", Vec3(9, 0, 0)), MakeAgent("B", Vec3(9, 0, 0))};
  for (const TestAgent& agent : inLine) line.Add(agent.user);
  TestAgent newcomer = MakeAgent("New", Vec3(0, 0, 3));
  // The newcomer is 3 units from the origin and has two users ahead: 3 + 2 * 20 = 43.
  EXPECT_FLOAT_EQ(line.CalculateWeight(newcomer.user), 43.0f) << "two ahead of a newcomer";

  // The same user standing at each place of a three-user line.
  line.Remove(newcomer.user);
  line.Add(newcomer.user);
  // A user in line counts those before it and a newcomer counts the whole line, so joining at the
  // end leaves the weight unchanged.
  EXPECT_FLOAT_EQ(line.CalculateWeight(newcomer.user), 43.0f) << "third in line";
  line.Remove(inLine[0].user);
  // With A gone one user is ahead: 3 + 20 = 23.
  EXPECT_FLOAT_EQ(line.CalculateWeight(newcomer.user), 23.0f) << "second in line";
  line.Remove(inLine[1].user);
  EXPECT_FLOAT_EQ(line.CalculateWeight(newcomer.user), 3.0f) << "at the head";
}

TEST_F(QueueTest, AddNeverListsAUserTwiceAndComplainsPastTheLastSpot) {
  Queue& small = MakeLine({Vec3(0, 0, 0), Vec3(0, 0, 1)});
  TestAgent a = MakeAgent("A", Vec3(0));
  TestAgent b = MakeAgent("B", Vec3(0));
  TestAgent c = MakeAgent("C", Vec3(0));
  small.Add(a.user);
  // Refused without an error, because one of the two spots is still free.
  small.Add(a.user);
  small.Add(b.user);
  EXPECT_EQ(small.Length(), 2);
  EXPECT_TRUE(log.Errors().empty());

  small.Add(b.user);
  EXPECT_EQ(small.Length(), 2) << "a full line still refuses a duplicate";
  small.Add(c.user);
  EXPECT_EQ(small.Length(), 3) << "a new user is appended even past capacity";
  // One error came from the repeated B and one from C: a call on a full line logs whether or not
  // the user is then added.
  EXPECT_EQ(log.Errors(), std::vector<std::string>(2, "This queue has not enough positions!"));
  // C has index 2 but the last spot is index 1, so it gets the same place as B.
  EXPECT_EQ(small.GetPosition(c.user), Vec3(0, 0, 1)) << "past the end, the last spot";
}

TEST_F(QueueTest, WaitingUsersAreACopyOfEveryoneButTheHead) {
  // An empty line has no head to leave out, so the result must be empty here too.
  EXPECT_TRUE(line.GetWaitingUsers().empty());
  TestAgent a = MakeAgent("A", Vec3(0));
  line.Add(a.user);
  EXPECT_TRUE(line.GetWaitingUsers().empty());
  TestAgent b = MakeAgent("B", Vec3(0));
  TestAgent c = MakeAgent("C", Vec3(0));
  line.Add(b.user);
  line.Add(c.user);
  std::vector<QueueUser*> waiting = line.GetWaitingUsers();
  EXPECT_EQ(waiting, (std::vector<QueueUser*>{b.user, c.user}));
  waiting.clear();
  EXPECT_EQ(line.Length(), 3);
}

TEST_F(QueueTest, InconsistentCallsLogAndGoOn) {
  TestAgent stranger = MakeAgent("Stranger", Vec3(4, 0, 4));
  // A user who is not in the line has no spot. The call logs the user's name and returns the zero
  // vector, not the user's own position.
  EXPECT_EQ(line.GetPosition(stranger.user), Vec3(0));
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Could not find target position for user Stranger"));

  // Neither walking nor entering a line: the walk goes in front of whatever the head is.
  auto* other = Give<ProbeTask>(stranger);
  // Add only lists the user. No walk or entering task is created, so UpdateMoveTarget finds
  // nothing to aim anew.
  line.Add(stranger.user);
  stranger.user->UpdateMoveTarget(line);
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "User is not walking to a queue!"));
  ASSERT_NE(TaskAs<MoveTask>(stranger.Head()), nullptr);
  EXPECT_EQ(stranger.runner->TaskList()[1].get(), other);

  // Not waiting: the head goes all the same.
  stranger.user->RemoveWaitTask();
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "User is not waiting!"));
  // The head that went was the walk inserted above, which brings the probe back to the front.
  EXPECT_EQ(stranger.Head(), other);
}

}  // namespace
