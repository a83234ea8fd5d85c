// curbside-sim's flags: good ones land in the options, bad ones give one line.
#include "app/sim/SimOptions.h"

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "app/sim/SimRun.h"

namespace {

// Hands argument lists to the flag parser and checks either the options that come out or the error
// text. Nothing is simulated, so each case is just a list in and a result out.
sim::ParsedOptions Parse(std::vector<std::string_view> args) { return sim::ParseSimOptions(args); }

TEST(SimOptions, GoodFlags) {
  const sim::ParsedOptions p =
      Parse({"--levels", "0,2", "--strategies", "saver,greedy", "--script", "s.json", "--taps",
             "0,2.5,hold", "--seeds", "3", "--minutes", "2", "--workers", "8", "--out", "o",
             "--stall-minutes", "1.5", "--no-plots"});
  ASSERT_EQ(p.error, "");
  const sim::SimOptions& o = p.options;
  EXPECT_EQ(o.levels, (std::vector<int>{0, 2}));
  // The script is appended after the named strategies, under a "script:" prefix.
  EXPECT_EQ(o.strategies, (std::vector<std::string>{"saver", "greedy", "script:s.json"}));
  EXPECT_EQ(o.tapRates, (std::vector<double>{0.0, 2.5, sim::kHoldTaps}));
  EXPECT_EQ(o.seeds, 3);
  // Minutes and hours share one field kept in hours, so 2 minutes are stored as 2/60.
  EXPECT_DOUBLE_EQ(o.hours, 2.0 / 60.0);
  EXPECT_EQ(o.workers, 8);
  EXPECT_EQ(o.out, "o");
  EXPECT_DOUBLE_EQ(o.stallMinutes, 1.5);
  EXPECT_FALSE(o.plots);
}

TEST(SimOptions, ScriptsJoinTheBuiltInStrategiesUnlessTheyAreNamed) {
  // With no --strategies the four built-in ones stay and the script joins them. In the test above,
  // naming two left the other two out.
  EXPECT_EQ(Parse({"--script", "a.json"}).options.strategies,
            (std::vector<std::string>{"greedy", "return", "saver", "booster", "script:a.json"}));
}

TEST(SimOptions, BadFlagsSayWhatIsWrong) {
  struct Case {
    std::vector<std::string_view> args;
    const char* error;
  };
  // The values sit at the edges: 0 just below a count's minimum, "3x" a number with a tail, "0,,1"
  // an empty list item, and "nan", which parses as a floating-point number yet is no usable
  // length.
  const Case cases[] = {
      {{"--frobnicate"}, "unknown flag --frobnicate"},
      {{"--frobnicate", "1"}, "unknown flag --frobnicate"},
      {{"extra"}, "unexpected argument extra"},
      {{"--seeds"}, "--seeds needs a value"},
      {{"--seeds", "0"}, "--seeds takes a count from 1 to 100000"},
      {{"--seeds", "3x"}, "--seeds takes a count from 1 to 100000"},
      {{"--levels", "0,,1"}, "--levels takes level indices, like 0,2"},
      {{"--levels", "-1"}, "--levels takes level indices, like 0,2"},
      {{"--strategies", "greedy,lucky"}, "--strategies: no strategy lucky"},
      {{"--taps", "fast"}, "--taps takes taps per second from 0 to 60, or hold"},
      {{"--taps", "-1"}, "--taps takes taps per second from 0 to 60, or hold"},
      {{"--hours", "0"}, "--hours takes game hours above 0, at most 1000"},
      {{"--hours", "nan"}, "--hours takes game hours above 0, at most 1000"},
      {{"--workers", "0"}, "--workers takes a count from 1 to 1024"},
  };
  for (const Case& c : cases) {
    const std::string error = Parse(c.args).error;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // and the message may go on after the expected text.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.args.front() << ": " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
}

}  // namespace
