/*
 * Tests the runner's task list: how it is edited, how finished tasks are swept and what happens
 * when a task changes the list during its own step. Probe tasks write their tag to a shared log as
 * they step, so the log gives the order of execution and Tags gives the order of the list. The
 * timing behind most tests is that a frame first sweeps finished tasks from the front, then steps
 * the new head once; a task that finishes in its step therefore stays in the list until the next
 * frame.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ProbeTask.h"
#include "simulation/tasks/MoveTask.h"
#include "simulation/tasks/TaskManager.h"
#include "simulation/tasks/WaitTask.h"
#include "support/WorldFixture.h"

namespace {

using simulation::TaskManager;
using simulation::TaskPtr;
using testing_support::ProbeTask;

class TaskManagerTest : public testing_support::WorldFixture {
 protected:
  // A task for the list, with a raw pointer kept for the test's checks.
  ProbeTask* Make(std::vector<TaskPtr>& into, const std::string& tag, bool finished = false) {
    auto task = std::make_unique<ProbeTask>(&steps, tag, finished);
    ProbeTask* raw = task.get();
    into.push_back(std::move(task));
    return raw;
  }
  std::unique_ptr<ProbeTask> Loose(const std::string& tag) {
    return std::make_unique<ProbeTask>(&steps, tag);
  }
  // The cast is unchecked, so call this only while the list holds nothing but probe tasks; the
  // test that mixes in WaitTasks does without it.
  std::vector<std::string> Tags() const {
    std::vector<std::string> tags;
    for (const TaskPtr& task : runner.TaskList()) {
      tags.push_back(static_cast<const ProbeTask&>(*task).tag);
    }
    return tags;
  }

  std::vector<std::string> steps;
  TaskManager& runner = world.CreateObject("Agent").AddComponent<TaskManager>();
};

TEST_F(TaskManagerTest, EmptyListDoesNothingAndLogsNothing) {
  RunFrames(3);
  EXPECT_FALSE(runner.HasTasks());
  EXPECT_TRUE(log.Lines().empty());
}

// What one frame does to a list of finishedCount finished tasks with a live one behind them.
// leftAfterFirstFrame counts the live task too.
struct SweepCase {
  int finishedCount;
  bool logged;
  bool runsInFirstFrame;
  size_t leftAfterFirstFrame;
};

class SweepLimitTest : public TaskManagerTest, public ::testing::WithParamInterface<SweepCase> {};

// With 19 finished tasks the sweep clears them quietly and the live task steps. With 20 it clears
// them all as well, but reaching the limit is logged. With 25 it stops after 20, leaving 5
// finished ones and the live task; the head is a finished task, so nothing steps until the second
// frame clears the rest.
TEST_P(SweepLimitTest, SweepsAtMostTwentyPerFrame) {
  const SweepCase c = GetParam();
  std::vector<TaskPtr> tasks;
  for (int i = 0; i < c.finishedCount; ++i) Make(tasks, "done" + std::to_string(i), true);
  ProbeTask* live = Make(tasks, "live");
  runner.SetTasks(std::move(tasks));

  RunFrames(1);
  EXPECT_EQ(log.Has(engine::LogLevel::Error, "Too many finished tasks!"), c.logged);
  EXPECT_EQ(log.Errors().size(), c.logged ? 1u : 0u);
  EXPECT_EQ(live->steps, c.runsInFirstFrame ? 1 : 0);
  EXPECT_EQ(runner.TaskList().size(), c.leftAfterFirstFrame);

  log.Clear();
  RunFrames(1);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(live->steps, c.runsInFirstFrame ? 2 : 1);
  ASSERT_EQ(runner.TaskList().size(), 1u);
  EXPECT_EQ(runner.Head(), live);
}

INSTANTIATE_TEST_SUITE_P(Limits, SweepLimitTest,
                         ::testing::Values(SweepCase{19, false, true, 1},
                                           SweepCase{20, true, true, 1},
                                           SweepCase{25, true, false, 6}),
                         [](const auto& info) {
                           return "Finished" + std::to_string(info.param.finishedCount);
                         });

TEST_F(TaskManagerTest, ListOperationsPlaceTasksAsDocumented) {
  std::vector<TaskPtr> tasks;
  Make(tasks, "A");
  Make(tasks, "B");
  runner.SetTasks(std::move(tasks));

  std::vector<TaskPtr> front;
  Make(front, "X");
  Make(front, "Y");
  runner.PrependTasks(std::move(front));
  EXPECT_THAT(Tags(), ::testing::ElementsAre("X", "Y", "A", "B"));

  runner.PrependTask(Loose("P"));
  runner.AddTask(Loose("Z"));
  std::vector<TaskPtr> back;
  Make(back, "Z1");
  Make(back, "Z2");
  runner.AddTasks(std::move(back));
  EXPECT_THAT(Tags(), ::testing::ElementsAre("P", "X", "Y", "A", "B", "Z", "Z1", "Z2"));

  // Only the very object is removed: a different task with the same tag stays.
  const simulation::Task* a = runner.TaskList()[3].get();
  runner.RemoveTask(a);
  // The task is gone by now, so this call hands over a stale pointer. RemoveTask has to compare
  // addresses and must not read through it; the list stays as it was.
  runner.RemoveTask(a);
  ProbeTask stranger(nullptr, "B");
  runner.RemoveTask(&stranger);
  EXPECT_THAT(Tags(), ::testing::ElementsAre("P", "X", "Y", "B", "Z", "Z1", "Z2"));

  // Seven tasks are left, so index 6 is the last one. After it goes, the same index is one past
  // the end, and the second call logs an error and removes nothing.
  runner.RemoveTaskAt(6);
  runner.RemoveTaskAt(6);
  EXPECT_THAT(log.Errors(), ::testing::ElementsAre(::testing::HasSubstr("RemoveTaskAt")));
  EXPECT_THAT(Tags(), ::testing::ElementsAre("P", "X", "Y", "B", "Z", "Z1"));
  EXPECT_TRUE(steps.empty());  // none of the edits executes anything
}

TEST_F(TaskManagerTest, ReplaceCurrentTaskOverwritesTheHeadOnly) {
  std::vector<TaskPtr> tasks;
  ProbeTask* a = Make(tasks, "A");
  bool aDestroyed = false;
  a->destroyed = &aDestroyed;
  Make(tasks, "B");
  runner.SetTasks(std::move(tasks));
  // Lets A take a step first, so the task being replaced is one that has already begun.
  RunFrames(1);

  runner.ReplaceCurrentTask(Loose("C"));
  EXPECT_TRUE(aDestroyed);  // released by the list, never finished
  EXPECT_THAT(Tags(), ::testing::ElementsAre("C", "B"));
  RunFrames(1);
  EXPECT_THAT(steps, ::testing::ElementsAre("A", "C"));
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TaskManagerTest, ReplaceCurrentTaskOnAnEmptyListLogsAndStaysEmpty) {
  runner.ReplaceCurrentTask(Loose("C"));
  EXPECT_FALSE(runner.HasTasks());
  // Matches the whole message, so a change to the runner's wording has to be made here too.
  EXPECT_THAT(log.Errors(), ::testing::ElementsAre("Has no task to replace!"));
}

TEST_F(TaskManagerTest, AChainOfInstantTasksTakesOneFramePerTask) {
  std::vector<TaskPtr> tasks;
  for (const char* tag : {"1", "2", "3"}) {
    Make(tasks, tag)->action = [](ProbeTask& self) { self.Finish(); };
  }
  runner.SetTasks(std::move(tasks));
  for (int frame = 1; frame <= 3; ++frame) {
    RunFrames(1);
    EXPECT_EQ(steps.size(), static_cast<size_t>(frame));
  }
  // The third task finished in frame 3 but is still listed; this extra frame sweeps it and adds no
  // step.
  RunFrames(1);
  EXPECT_FALSE(runner.HasTasks());
  EXPECT_THAT(steps, ::testing::ElementsAre("1", "2", "3"));
}

TEST_F(TaskManagerTest, PrependedWorkRunsFromTheNextFrameAndTheInterruptedTaskResumes) {
  std::vector<TaskPtr> tasks;
  ProbeTask* a = Make(tasks, "A");
  a->action = [this](ProbeTask& self) {
    // The probe counts a step before it runs its action, so this is true during the second step. A
    // prepends X in frame 2, X steps and finishes in frame 3, and A goes on in frame 4 with its
    // count kept, ending at 3.
    if (self.steps == 2) {
      auto x = Loose("X");
      x->action = [](ProbeTask& me) { me.Finish(); };
      runner.PrependTask(std::move(x));
    }
  };
  runner.SetTasks(std::move(tasks));
  RunFrames(4);
  EXPECT_THAT(steps, ::testing::ElementsAre("A", "A", "X", "A"));
  EXPECT_EQ(a->steps, 3);
}

TEST_F(TaskManagerTest, AFinishedTaskBehindItsOwnPrependedWorkIsSweptWithIt) {
  std::vector<TaskPtr> tasks;
  Make(tasks, "S")->action = [this](ProbeTask& self) {
    // Finishes before prepending, so S is already done when X is placed ahead of it. A sweep
    // starts at the front, so S stays hidden behind X until X is finished too.
    self.Finish();
    auto x = Loose("X");
    x->action = [](ProbeTask& me) { me.Finish(); };
    runner.PrependTask(std::move(x));
  };
  Make(tasks, "Next");
  runner.SetTasks(std::move(tasks));
  RunFrames(2);
  EXPECT_THAT(steps, ::testing::ElementsAre("S", "X"));
  EXPECT_THAT(Tags(), ::testing::ElementsAre("X", "S", "Next"));
  RunFrames(1);  // X and S go together; Next steps in the same frame
  EXPECT_THAT(steps, ::testing::ElementsAre("S", "X", "Next"));
  EXPECT_THAT(Tags(), ::testing::ElementsAre("Next"));
}

TEST_F(TaskManagerTest, AStepThatReplacesItsOwnListFinishesSafely) {
  using Edit = std::function<void(TaskManager&, ProbeTask&)>;
  // Four ways for a running task to drop itself from the list, each leaving N as the only task.
  // The two removals have to add N afterwards; the other two put it in place themselves.
  const std::vector<std::pair<std::string, Edit>> edits = {
      {"SetTasks",
       [this](TaskManager& r, ProbeTask&) {
         std::vector<TaskPtr> fresh;
         Make(fresh, "N");
         r.SetTasks(std::move(fresh));
       }},
      {"ReplaceCurrentTask",
       [this](TaskManager& r, ProbeTask&) { r.ReplaceCurrentTask(Loose("N")); }},
      {"RemoveTask",
       [this](TaskManager& r, ProbeTask& self) {
         r.RemoveTask(&self);
         r.AddTask(Loose("N"));
       }},
      {"RemoveTaskAt",
       [this](TaskManager& r, ProbeTask&) {
         r.RemoveTaskAt(0);
         r.AddTask(Loose("N"));
       }},
  };
  for (const auto& [name, edit] : edits) {
    SCOPED_TRACE(name);
    // The log belongs to the fixture and would still hold the tags of the round before.
    steps.clear();
    std::vector<TaskPtr> tasks;
    ProbeTask* self = Make(tasks, "Self");
    bool destroyed = false;
    bool aliveAfterEdit = false;
    self->destroyed = &destroyed;
    // The init-capture copies edit because C++17 does not let a lambda capture a structured
    // binding by name. The flags are taken by reference; they outlive the task, which is freed
    // within this round.
    self->action = [&, edit = edit](ProbeTask& me) {
      edit(runner, me);
      aliveAfterEdit = !destroyed;  // the runner keeps it until the step returns
    };
    // Also drops the N that the round before left in the list.
    runner.SetTasks(std::move(tasks));
    RunFrames(1);
    EXPECT_TRUE(aliveAfterEdit);
    EXPECT_TRUE(destroyed);  // freed once its step returned
    EXPECT_THAT(Tags(), ::testing::ElementsAre("N"));
    RunFrames(1);
    EXPECT_THAT(steps, ::testing::ElementsAre("Self", "N"));
  }
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TaskManagerTest, TheCallersListIsNotKept) {
  std::vector<TaskPtr> tasks;
  Make(tasks, "A");
  runner.SetTasks(std::move(tasks));
  tasks.clear();  // reusing the moved-from list must not touch the runner's
  Make(tasks, "B");
  tasks.clear();
  EXPECT_THAT(Tags(), ::testing::ElementsAre("A"));
}

TEST_F(TaskManagerTest, HandsItsSpeedToTheHead) {
  std::vector<TaskPtr> tasks;
  ProbeTask* a = Make(tasks, "A");
  runner.SetTasks(std::move(tasks));
  // Set after the list is in place and still seen in the next step, so the speed is handed over at
  // execution and not stored with the task.
  runner.SetSpeed(2.5f);
  RunFrames(1);
  EXPECT_FLOAT_EQ(a->lastSpeed, 2.5f);
}

TEST_F(TaskManagerTest, TaskTypesAreKnownAtRunTime) {
  std::vector<TaskPtr> tasks;
  tasks.push_back(std::make_unique<simulation::WaitTask>());
  tasks.push_back(std::make_unique<simulation::WaitTask>(1.0f));
  Make(tasks, "A");
  runner.SetTasks(std::move(tasks));
  EXPECT_NE(simulation::TaskAs<simulation::WaitTask>(runner.Head()), nullptr);
  EXPECT_EQ(simulation::TaskAs<simulation::MoveTask>(runner.Head()), nullptr);
  // FindTask looks past the head: the probe is third, behind two waits, while TaskAs above tests
  // just the one task it is given. No frame runs here, so the list stays as built.
  EXPECT_EQ(runner.FindTask<ProbeTask>(), runner.TaskList()[2].get());
  EXPECT_EQ(runner.FindTask<simulation::MoveTask>(), nullptr);
}

}  // namespace
