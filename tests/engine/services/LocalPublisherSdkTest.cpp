// The local publisher SDK: when ready arrives, who hears it, and what the event file holds.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/services/LocalPublisherSdk.h"
#include "engine/storage/WholeFile.h"
#include "support/TempFolder.h"
#include "support/WorldFixture.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Carries no behaviour; it only gives a listener a component to belong to.
class Host : public engine::Component {};

class LocalSdk : public testing_support::WorldFixture {
 protected:
  // Records the frame in which each listener runs.
  engine::PublisherSdk::ReadyListener Listener(const std::string& tag) {
    // The tag is copied because the listener runs long after the argument is gone. The frame is
    // read when the listener runs, so "a@4" means called in frame 4, not added in it.
    return [this, tag] {
      journal.push_back(tag + "@" + std::to_string(world.GetTime().FrameCount()));
    };
  }
  std::string Events() const { return engine::ReadWholeFile(sdk.EventFile()).Value(); }

  // Must stay above sdk: the sdk's initializer reads the path, and members are destroyed in
  // reverse order, so the folder outlives the sdk that writes into it.
  testing_support::TempFolder temp;
  engine::LocalPublisherSdk sdk{world, temp.Path()};
};

TEST_F(LocalSdk, IsReadyInTheFrameAfterInitializeAndCallsListenersInOrderOnce) {
  sdk.AddReadyListener(Listener("a"));
  RunFrames(3);
  EXPECT_THAT(journal, IsEmpty()) << "nothing happens before Initialize";

  sdk.AddReadyListener(Listener("b"));
  sdk.Initialize();
  EXPECT_FALSE(sdk.IsReady());
  EXPECT_THAT(journal, IsEmpty()) << "ready never comes inside Initialize";

  RunFrames(1);
  EXPECT_TRUE(sdk.IsReady());
  RunFrames(3);
  // Initialize came after frame 3, so ready falls in frame 4, and listeners run in the order they
  // were added, whether before or after the idle frames. The three extra frames would show a
  // second call.
  EXPECT_THAT(journal, ElementsAre("a@4", "b@4"));
}

TEST_F(LocalSdk, AListenerAddedOnceReadyIsCalledInTheNextFrame) {
  sdk.Initialize();
  // Adds a listener while the ready listeners are being called. It has to wait for frame 2 like
  // one added from outside, and it runs ahead of "late" because it was added first.
  sdk.AddReadyListener([&] {
    journal.push_back("first@" + std::to_string(world.GetTime().FrameCount()));
    sdk.AddReadyListener(Listener("fromInside"));
  });
  RunFrames(1);
  sdk.AddReadyListener(Listener("late"));
  EXPECT_THAT(journal, ElementsAre("first@1")) << "not inside AddReadyListener";
  RunFrames(3);
  EXPECT_THAT(journal, ElementsAre("first@1", "fromInside@2", "late@2"));
}

TEST_F(LocalSdk, RecordsEachEventAsOneJsonLine) {
  sdk.Initialize();
  RunFrames(12);
  sdk.LevelStarted(3);
  RunFrames(2);
  sdk.LevelCompleted(3);
  // 2 to the power 40 does not fit in 32 bits, so a level narrowed on its way to the file would
  // show up as another number than 1099511627776.
  sdk.LevelStarted(int64_t{1} << 40);
  EXPECT_EQ(Events(),
            "{\"event\":\"initialize\",\"frame\":0}\n"
            "{\"event\":\"ready\",\"frame\":1}\n"
            "{\"event\":\"level_started\",\"level\":3,\"frame\":12}\n"
            "{\"event\":\"level_completed\",\"level\":3,\"frame\":14}\n"
            "{\"event\":\"level_started\",\"level\":1099511627776,\"frame\":14}\n");
  EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(LocalSdk, CallerMistakesAreLoggedAndHarmless) {
  // The early call is reported as an error but still recorded: the event file below starts with
  // it, at frame 0.
  sdk.LevelStarted(0);
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "LevelStarted(0) before the SDK is ready"));
  sdk.Initialize();
  // The second call logs an error and has no other effect: the file below holds one initialize and
  // one ready event.
  sdk.Initialize();
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Initialize called again"));
  // Calling an empty std::function throws, and the next listener throws by itself. Neither may
  // keep "after" from being called in the same ready frame.
  sdk.AddReadyListener(engine::PublisherSdk::ReadyListener());
  sdk.AddReadyListener([] { throw std::runtime_error("boom"); });
  sdk.AddReadyListener(Listener("after"));
  RunFrames(2);
  EXPECT_TRUE(log.Has(engine::LogLevel::Error, "a ready listener threw: boom"));
  EXPECT_THAT(journal, ElementsAre("after@1"));
  EXPECT_EQ(Events(),
            "{\"event\":\"level_started\",\"level\":0,\"frame\":0}\n"
            "{\"event\":\"initialize\",\"frame\":0}\n"
            "{\"event\":\"ready\",\"frame\":1}\n");
}

TEST_F(LocalSdk, AnOwnedListenerIsSkippedOnceItsOwnerIsBeingDestroyed) {
  engine::GameObject& kept = world.CreateObject("kept");
  engine::GameObject& doomed = world.CreateObject("doomed");
  // Passing a component ties the listener to its owner, so delivery depends on that owner's state
  // in the ready frame, not when the listener was added.
  sdk.AddReadyListener(kept.AddComponent<Host>(), Listener("kept"));
  sdk.AddReadyListener(doomed.AddComponent<Host>(), Listener("doomed"));
  sdk.Initialize();
  world.Destroy(&doomed);  // still allocated in the ready frame, but on its way out
  RunFrames(2);
  EXPECT_THAT(journal, ElementsAre("kept@1"));
}

TEST_F(LocalSdk, ADestroyedSdkDeliversNothing) {
  auto early = std::make_unique<engine::LocalPublisherSdk>(world, temp.Path());
  early->AddReadyListener(Listener("gone"));
  early->Initialize();
  // Destroyed between Initialize and the ready frame, while the world lives on. Whatever
  // Initialize left pending must not reach the dead sdk or its listener in the frames that follow.
  early.reset();
  RunFrames(2);
  EXPECT_THAT(journal, IsEmpty());
}

TEST_F(LocalSdk, AnUnwritableEventFileIsLoggedAndReadyStillComes) {
  // The subfolder is not created by anyone, so both writes fail. Recording is separate from
  // readiness: the listener still runs in frame 1, and the errors follow the order of the events,
  // initialize and then ready.
  engine::LocalPublisherSdk homeless(world, temp / "missing");
  homeless.AddReadyListener(Listener("ready"));
  homeless.Initialize();
  RunFrames(1);
  EXPECT_TRUE(homeless.IsReady());
  EXPECT_THAT(journal, ElementsAre("ready@1"));
  ASSERT_EQ(log.Errors().size(), 2u) << "one per event";
  EXPECT_THAT(log.Errors()[0], HasSubstr("the initialize event was not recorded"));
  EXPECT_THAT(log.Errors()[0], HasSubstr((temp / "missing" / "events.jsonl").string()));
  EXPECT_THAT(log.Errors()[1], HasSubstr("the ready event was not recorded"));
}

TEST_F(LocalSdk, WithoutADataFolderEventsOnlyReachTheDebugLog) {
  engine::SetDebugLogging(true);
  engine::LocalPublisherSdk quiet(world, "");
  quiet.Initialize();
  RunFrames(1);
  engine::SetDebugLogging(false);
  EXPECT_TRUE(quiet.IsReady());
  EXPECT_TRUE(quiet.EventFile().empty());
  // The debug line carries the same JSON text that a recorded ready event has in the file.
  EXPECT_TRUE(log.Has(engine::LogLevel::Debug, "{\"event\":\"ready\",\"frame\":1}"));
  EXPECT_THAT(log.Errors(), IsEmpty());
}

}  // namespace
