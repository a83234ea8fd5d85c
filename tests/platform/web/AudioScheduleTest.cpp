// Where the browser's buffers of sound go: back to back while the frames keep up, a fresh
// start that fades in after a stall or a pause, never a burst of more than the lead.
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "platform/web/AudioSchedule.h"

namespace {

using platform::web::AudioSchedule;
using platform::web::AudioSlot;

constexpr int kRate = 44100;

// A context clock read once per display frame; the slots the schedule gave.
struct Feeder {
  AudioSchedule schedule{kRate};
  std::vector<AudioSlot> slots;
  std::vector<double> at;  // the clock when each slot was given

  void Frames(double& now, int count, double step = 1.0 / 60.0) {
    for (int i = 0; i < count; ++i) {
      Feed(now);
      now += step;
    }
  }
  void Feed(double now) {
    const AudioSlot slot = schedule.Next(now);
    if (slot.frames == 0) return;
    slots.push_back(slot);
    at.push_back(now);
  }
};

int64_t Frame(double seconds) { return std::llround(seconds * kRate); }
int64_t EndFrame(const AudioSlot& slot) { return Frame(slot.start) + slot.frames; }

TEST(AudioScheduleTest, SteadyFramesQueueBuffersBackToBackAboutTheLeadAhead) {
  Feeder run;
  double now = 12.5;  // the context's clock need not start at 0
  run.Frames(now, 600);
  ASSERT_GT(run.slots.size(), 500u);
  const AudioSlot& first = run.slots.front();
  EXPECT_TRUE(first.fadeIn);
  EXPECT_NEAR(first.start - run.at.front(), AudioSchedule::kStartSeconds, 1.0 / kRate + 1e-9);
  int64_t rendered = 0;
  for (size_t i = 0; i < run.slots.size(); ++i) {
    const AudioSlot& slot = run.slots[i];
    rendered += slot.frames;
    if (i > 0) {
      EXPECT_FALSE(slot.fadeIn) << i;
      EXPECT_EQ(Frame(slot.start), EndFrame(run.slots[i - 1])) << "a gap or an overlap at " << i;
    }
    EXPECT_GE(slot.start, run.at[i]) << "a buffer that starts in the past at " << i;
    const double ahead = static_cast<double>(EndFrame(slot)) / kRate - run.at[i];
    EXPECT_LE(ahead, AudioSchedule::kLeadSeconds + 2.0 / kRate) << i;
  }
  // What was rendered is the time that passed plus the lead, not more.
  const double seconds = static_cast<double>(rendered) / kRate;
  EXPECT_NEAR(seconds, 10.0 - AudioSchedule::kStartSeconds + AudioSchedule::kLeadSeconds,
              2.0 / 60.0);
  EXPECT_EQ(run.schedule.Underruns(), 0);
}

TEST(AudioScheduleTest, AFrameThatComesTooLateStartsAfreshAheadOfTheClockWithAFadeIn) {
  struct Case {
    const char* name;
    double stall;  // seconds since the last frame that queued sound
  };
  // Past the queued end, and short of it but inside the tail's fade-out margin.
  for (const Case& c : {Case{"past the end", 0.3}, Case{"inside the margin", 0.07}}) {
    SCOPED_TRACE(c.name);
    Feeder run;
    double now = 1.0;
    run.Frames(now, 30);
    const AudioSlot before = run.slots.back();
    now = run.at.back() + c.stall;
    run.Feed(now);
    const AudioSlot after = run.slots.back();
    EXPECT_TRUE(after.fadeIn);
    EXPECT_GT(Frame(after.start), EndFrame(before)) << "the new buffer overlaps the old tail";
    EXPECT_NEAR(after.start - now, AudioSchedule::kStartSeconds, 2.0 / kRate);
    EXPECT_EQ(run.schedule.Underruns(), 1);
    // And it goes on back to back from there.
    now += 1.0 / 60.0;
    run.Frames(now, 10);
    EXPECT_EQ(Frame(run.slots[run.slots.size() - 10].start), EndFrame(after));
    EXPECT_EQ(run.schedule.Underruns(), 1);
  }
}

TEST(AudioScheduleTest, AFrameStillAheadOfTheMarginFollowsOn) {
  Feeder run;
  double now = 1.0;
  run.Frames(now, 30);
  const AudioSlot before = run.slots.back();
  // Queued sound left: the lead minus 55 ms, more than the margin.
  run.Feed(run.at.back() + 0.055);
  EXPECT_FALSE(run.slots.back().fadeIn);
  EXPECT_EQ(Frame(run.slots.back().start), EndFrame(before));
  EXPECT_EQ(run.schedule.Underruns(), 0);
}

TEST(AudioScheduleTest, SlowFramesGrowTheLeadUntilNothingFallsBehindAndItShrinksBackAfter) {
  Feeder run;
  double now = 1.0;
  run.Frames(now, 50, 0.12);  // 8 display frames a second
  EXPECT_EQ(run.schedule.Underruns(), 1) << "only the first long gap finds the lead short";
  EXPECT_GT(run.schedule.Lead(), 0.12);
  EXPECT_LE(run.schedule.Lead(), AudioSchedule::kMaxLeadSeconds);
  const size_t slow = run.slots.size();
  run.Frames(now, 600, 1.0 / 60.0);
  EXPECT_EQ(run.schedule.Underruns(), 1) << "shrinking the lead makes no gap";
  EXPECT_DOUBLE_EQ(run.schedule.Lead(), AudioSchedule::kLeadSeconds);
  for (size_t i = slow; i < run.slots.size(); ++i) EXPECT_FALSE(run.slots[i].fadeIn) << i;
  // A stall of seconds (a long collection, a debugger) grows it no further than the cap.
  run.Feed(now + 2.0);
  EXPECT_EQ(run.schedule.Underruns(), 2);
  EXPECT_DOUBLE_EQ(run.schedule.Lead(), AudioSchedule::kMaxLeadSeconds);
  EXPECT_LE(run.schedule.Queued(now + 2.0), AudioSchedule::kMaxLeadSeconds + 2.0 / kRate);
}

TEST(AudioScheduleTest, ARestartAfterAPauseFadesInAndIsNoUnderrun) {
  Feeder run;
  double now = 3.0;
  run.Frames(now, 20);
  EXPECT_FALSE(run.schedule.Drained(now));
  EXPECT_GT(run.schedule.Queued(now), 0.0);
  EXPECT_TRUE(run.schedule.Drained(now + AudioSchedule::kLeadSeconds));
  run.schedule.Restart();
  EXPECT_TRUE(run.schedule.Empty());
  EXPECT_EQ(run.schedule.Queued(now), 0.0);
  now += 5.0;  // the menu was open
  run.Feed(now);
  EXPECT_TRUE(run.slots.back().fadeIn);
  EXPECT_NEAR(run.slots.back().start - now, AudioSchedule::kStartSeconds, 2.0 / kRate);
  EXPECT_EQ(run.schedule.Underruns(), 0);
}

TEST(AudioScheduleTest, SmallTopUpsAndBadClocksQueueNothing) {
  AudioSchedule schedule(kRate);
  EXPECT_EQ(schedule.Next(std::numeric_limits<double>::quiet_NaN()).frames, 0u);
  EXPECT_EQ(schedule.Next(-1.0).frames, 0u);
  EXPECT_TRUE(schedule.Empty());
  EXPECT_GT(schedule.Next(2.0).frames, 0u);
  // The same clock again, then a clock a little later: less than kMinFrames short.
  EXPECT_EQ(schedule.Next(2.0).frames, 0u);
  EXPECT_EQ(schedule.Next(2.0 + 0.5 * AudioSchedule::kMinFrames / kRate).frames, 0u);
  EXPECT_GE(schedule.Next(2.0 + 2.0 * AudioSchedule::kMinFrames / kRate).frames,
            AudioSchedule::kMinFrames);
}

}  // namespace
