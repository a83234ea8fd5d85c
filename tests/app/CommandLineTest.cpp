/*
 * Feeds whole argument lists to the command line parser and compares the options or the error text
 * that come back. An empty error string stands for an accepted line. Accepted lines are grouped by
 * the kind of run they ask for, while refused ones go through one table that also holds the limits
 * and the flags that can't be combined. The tests share no state, so their order doesn't matter.
 */
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "session/CommandLine.h"

namespace {

using testing::HasSubstr;

// Lets a test write its arguments as a braced list. The views point at string literals, which
// outlive the list that is destroyed on return.
app::ParsedCommandLine Parse(std::vector<std::string_view> args) {
  return app::ParseCommandLine(args);
}

TEST(CommandLine, GoodFlagsInBothSpellings) {
  // The seed is the largest 64-bit unsigned value, 2^64 - 1, so a parser going through a signed or
  // floating type would fail here; the bad-input table holds the next number up.
  const auto parsed = Parse({"--headless", "--frames", "120", "--seed=18446744073709551615",
                             "--data-dir", "/tmp/a b;rm -rf x"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_TRUE(parsed.options.headless);
  EXPECT_EQ(parsed.options.frames, 120u);
  EXPECT_EQ(parsed.options.seed, 18446744073709551615ull);
  EXPECT_EQ(parsed.options.dataDir, "/tmp/a b;rm -rf x");  // kept as it is: only ever a folder

  const auto defaults = Parse({});
  EXPECT_EQ(defaults.error, "");
  EXPECT_EQ(defaults.options.frames, 600u);
  EXPECT_EQ(defaults.options.seed, 1u);
  EXPECT_FALSE(defaults.options.headless);  // the window, by default
  EXPECT_EQ(defaults.options.width, 540);
  EXPECT_EQ(defaults.options.height, 960);
  EXPECT_TRUE(Parse({"--help"}).options.help);
  EXPECT_TRUE(Parse({"--version"}).options.version);
}

TEST(CommandLine, HeadlessRunFlags) {
  // A dev command is a label, an @ and a time in seconds. The flag may be repeated and the
  // commands keep their order. "Truck: Add Chef@5" gives the label "Truck: Add Chef", prefix and
  // spaces included, and 5 seconds.
  const auto run = Parse({"--headless", "--seconds", "600", "--level=2", "--tap-rate", "1.5",
                          "--dev", "--dev-command", "Add Chef@30", "--dev-command=Add Counter@0",
                          "--dev-command", "Truck: Add Chef@5"});
  ASSERT_EQ(run.error, "");
  EXPECT_DOUBLE_EQ(run.options.seconds, 600.0);
  EXPECT_EQ(run.options.level, 2);
  EXPECT_DOUBLE_EQ(run.options.tapRate, 1.5);
  EXPECT_TRUE(run.options.dev);
  ASSERT_EQ(run.options.devCommands.size(), 3u);
  EXPECT_EQ(run.options.devCommands[0].label, "Add Chef");
  EXPECT_DOUBLE_EQ(run.options.devCommands[0].seconds, 30.0);
  EXPECT_EQ(run.options.devCommands[1].label, "Add Counter");
  EXPECT_EQ(run.options.devCommands[2].label, "Truck: Add Chef");
  EXPECT_DOUBLE_EQ(run.options.devCommands[2].seconds, 5.0);
  // -1 can stand for no choice because --level refuses it when given, as the bad-input table
  // shows.
  EXPECT_EQ(Parse({}).options.level, -1) << "the saved level by default";
  EXPECT_EQ(Parse({"--dev", "--level", "1"}).error, "") << "the window takes both";
  EXPECT_EQ(Parse({"--headless", "--audio-dump=run.wav"}).options.audioDump, "run.wav");
  // A replay takes --report only together with --headless; without it the same line is refused in
  // the table below.
  const auto replay = Parse({"--replay=a.replay", "--headless", "--report", "r.json"});
  EXPECT_EQ(replay.error, "");
  EXPECT_EQ(replay.options.replay, "a.replay");
  EXPECT_FALSE(run.options.wallClock) << "a headless run repeats for its seed unless told";
  EXPECT_TRUE(Parse({"--headless", "--wall-clock"}).options.wallClock);
}

TEST(CommandLine, WindowFlags) {
  // 1280x720 splits at the x into width and height. --frames is accepted here without --headless,
  // unlike --seconds.
  const auto shot = Parse({"--demo", "--size", "1280x720", "--screenshot=out.png", "--frames=30"});
  ASSERT_EQ(shot.error, "");
  EXPECT_TRUE(shot.options.demo);
  EXPECT_EQ(shot.options.width, 1280);
  EXPECT_EQ(shot.options.height, 720);
  EXPECT_EQ(shot.options.screenshot, "out.png");
  EXPECT_EQ(shot.options.frames, 30u);
  EXPECT_TRUE(Parse({"--bench", "--size=540x960"}).options.bench);
  EXPECT_TRUE(Parse({"--mute", "--level", "1"}).options.mute);
}

TEST(CommandLine, BadInputIsOneLineNamingTheProblem) {
  // One command line and a fragment its error must contain, so a row pins down only the part that
  // matters to it: the rule, or the rejected value in quotes.
  struct Case {
    std::vector<std::string_view> args;
    const char* says;
  };
  // Limits are tried one step outside: 0 and 100000001 for frames from 1 to 100000000, 16385 for a
  // side up to 16384, 61 for a tap rate up to 60. A value that starts with a dash is still read as
  // the value, so --frames -5 reports '-5' and not an unknown flag. --seed= has an empty value,
  // reported as '', while a bare --frames has none and is told it needs a number.
  const Case cases[] = {
      {{"--window"}, "unknown flag '--window'"},
      {{"headless"}, "unknown flag 'headless'"},
      {{"--frames"}, "--frames needs a number"},
      {{"--frames", "0"}, "got '0'"},
      {{"--frames", "-5"}, "got '-5'"},
      {{"--frames", "12x"}, "got '12x'"},
      {{"--frames", "100000001"}, "from 1 to 100000000"},
      {{"--seed", "18446744073709551616"}, "--seed must be a whole number"},
      {{"--seed="}, "got ''"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--data-dir"}, "--data-dir needs a folder"},
      {{"--data-dir="}, "--data-dir needs a folder"},
      {{"--screenshot"}, "--screenshot needs a file name"},
      {{"--size"}, "--size needs a size"},
      {{"--size", "540"}, "got '540'"},
      {{"--size", "0x960"}, "got '0x960'"},
      {{"--size", "540x-9"}, "got '540x-9'"},
      {{"--size", "16385x100"}, "from 1 to 16384"},
      {{"--demo=1"}, "--demo takes no value"},
      {{"--demo", "--report", "r.json"}, "--report goes with --headless"},
      {{"--report"}, "--report needs a file"},
      {{"--content="}, "--content needs a folder"},
      {{"--headless", "--screenshot", "a.png"}, "--headless runs without a window"},
      {{"--bench", "--screenshot", "a.png"}, "--bench and --screenshot do not mix"},
      {{"--headless", "--seconds", "0"}, "--seconds must be a number of game seconds above 0"},
      {{"--headless", "--seconds", "ten"}, "got 'ten'"},
      {{"--headless", "--seconds", "5", "--frames", "9"}, "give --frames or --seconds, not both"},
      {{"--seconds", "5"}, "--seconds, --tap-rate, --script and --dev-command go with --headless"},
      {{"--level", "-1"}, "--level must be a level index"},
      {{"--headless", "--tap-rate", "61"}, "--tap-rate must be taps per second from 0 to 60"},
      {{"--headless", "--dev", "--dev-command", "Add Chef"}, "--dev-command must be"},
      {{"--headless", "--dev", "--dev-command", "Drop Table@3"}, "got 'Drop Table@3'"},
      // The truck's labels only with their prefix, which takes none of the director's.
      {{"--headless", "--dev", "--dev-command", "Update Money@3"}, "\"Truck: Update Money\""},
      {{"--headless", "--dev", "--dev-command", "Truck: Add Machine@3"}, "got 'Truck: Add"},
      {{"--headless", "--dev-command", "Add Chef@3"}, "--dev-command needs --dev"},
      {{"--demo", "--dev"}, "--level and --dev go with the game"},
      {{"--headless", "--audio-dump"}, "--audio-dump needs a file"},
      {{"--audio-dump", "a.wav"}, "--audio-dump goes with --headless"},
      {{"--headless", "--demo", "--audio-dump", "a.wav"}, "--audio-dump goes with --headless"},
      {{"--headless", "--mute"}, "--mute goes with the window"},
      {{"--mute=1"}, "--mute takes no value"},
      {{"--replay"}, "--replay needs a replay file"},
      {{"--replay", "a.replay", "--seed", "3"}, "--replay takes only --headless, --report"},
      {{"--replay", "a.replay", "--data-dir", "/tmp/x"}, "--replay takes only"},
      {{"--replay", "a.replay", "--report", "r.json"}, "--report goes with --headless"},
      {{"--wall-clock"}, "--wall-clock goes with --headless"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    const std::string error = Parse(c.args).error;
    EXPECT_THAT(error, HasSubstr(c.says));
    EXPECT_THAT(error, testing::StartsWith("curbside: "));
    // A newline at the very end counts as a failure too.
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
}

}  // namespace
