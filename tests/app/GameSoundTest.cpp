// The game's sound and vibration as the saved settings allow: a session that taps and is paid
// is heard against one that is left alone, with each setting on and off.
#include <gtest/gtest.h>

#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "flow/StateManager.h"
#include "session/GameSession.h"
#include "support/TempFolder.h"
#include "ui/UIManager.h"

namespace {

using simulation::Sound;

struct Settings {
  bool music, effects, vibration;
};

std::string Record(const Settings& s) {
  auto flag = [](bool on) { return on ? "true" : "false"; };
  return std::string(
             R"({"level":0,"coins":0,"chefLevel":1,"machineLevel":1,"incomeLevel":1,)"
             R"("popularityLevel":0,"chef2Level":0,"machine2Level":0,"hasFinished":false,)") +
         R"("musicOn":)" + flag(s.music) + R"(,"soundEffectsOn":)" + flag(s.effects) +
         R"(,"vibrationOn":)" + flag(s.vibration) +
         R"(,"termsAccepted":false,"tutorial1Finished":true,"tutorial2Finished":true})";
}

class Played {
 public:
  explicit Played(const Settings& settings) {
    std::ofstream(folder / "gameStore.json") << Record(settings);
    std::string error;
    session = app::GameSession::Create(app::SessionOptions{1, folder.Path(), {}, 0}, &error);
    EXPECT_NE(session, nullptr) << error;
  }
  // One fixed step and the 1/60 s of sound that goes with it, appended to `heard`.
  void Frame() {
    session->World().Step(engine::kFixedStep);
    session->UpdateAudio();
    std::vector<float> out(2 * engine::audio::kSampleRate / 60);
    session->Mixer().Render(out, 2);
    heard.insert(heard.end(), out.begin(), out.end());
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  // A tap on the play area, then a sale paid a moment later.
  void TapAndSell() {
    game_ui::UIManager::Instance()->tapIndicator->Tap(engine::Vec2(270, 480));
    Frames(20);
    ASSERT_NE(session->Director(), nullptr);
    session->Director()->Pay(10);
  }

  testing_support::TempFolder folder;
  std::unique_ptr<app::GameSession> session;
  std::vector<float> heard;
};

bool Silent(const std::vector<float>& samples) {
  for (float s : samples) {
    if (s != 0.0f) return false;
  }
  return true;
}

TEST(GameSound, EachSavedSettingGatesItsOwnOutput) {
  const Settings cases[] = {
      {true, true, true},
      {false, true, false},
      {true, false, true},
      {false, false, false},
  };
  for (const Settings& c : cases) {
    SCOPED_TRACE(Record(c));
    std::vector<float> quiet;
    {
      Played alone(c);
      alone.Frames(80);
      quiet = alone.heard;
    }
    Played played(c);
    played.Frames(10);  // the level starts
    played.TapAndSell();
    played.Frames(50);
    ASSERT_EQ(played.heard.size(), quiet.size());
    // Effects on: the tap and the coin are heard over whatever the music plays; off: the
    // samples are exactly those of the untouched game.
    EXPECT_EQ(played.heard != quiet, c.effects);
    EXPECT_EQ(played.session->Sounds().PlayedCount(Sound::Coin), c.effects ? 1 : 0);
    EXPECT_EQ(played.session->Sounds().PlayedCount(Sound::Tap), c.effects ? 1 : 0);
    EXPECT_EQ(Silent(quiet), !c.music);
    EXPECT_EQ(played.session->Haptics().LightImpactCount() > 0, c.vibration);
  }
}

TEST(GameSound, TurningEffectsOffInTheStoreSilencesTheNextCoin) {
  Played run({false, true, true});
  run.Frames(10);
  run.session->Director()->Pay(10);
  run.Frames(30);
  flow::StateManager::Instance()->SetSoundEffectsOn(false);
  const size_t before = run.heard.size();
  run.session->Director()->Pay(10);
  run.Frames(30);
  EXPECT_TRUE(Silent({run.heard.begin() + static_cast<long>(before), run.heard.end()}));
  EXPECT_EQ(run.session->Sounds().PlayedCount(Sound::Coin), 1);
}

}  // namespace
