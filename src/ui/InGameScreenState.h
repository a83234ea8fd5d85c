#pragma once
// What the in-game screen was last told, kept beside the screen so tools and tests can read
// the values the director pushed.
#include <array>
#include <cstddef>
#include <cstdint>

namespace game_ui {

// The six upgrade buttons, in the order the screen lays them out.
enum class UpgradeKind { Chef, Machine, Income, Popularity, Chef2, Machine2 };

enum class Popup { None, NewChef, NewMachine };

struct UpgradeButtonState {
  int32_t level = 0;
  int32_t price = 0;  // -1: no further level
  bool enabled = false;
};

class InGameScreenState {
 public:
  // Shows the level as the player counts it (index + 1) and the coin balance.
  void Show(int levelIndex, int totalCoinCount);
  void Hide();
  void UpdateCoinCount(int32_t coins) { totalCoinCount = coins; }
  void UpdateButton(UpgradeKind kind, UpgradeButtonState state) {
    buttons[static_cast<size_t>(kind)] = state;
  }
  void SetPopularityBoostShown(bool value) { popularityBoostShown = value; }
  void UpdatePopularityBoost(float duration, float elapsed) {
    boostDuration = duration;
    boostElapsed = elapsed;
  }
  void SetTapTutorialShown(bool value) { tapTutorialShown = value; }
  void SetUpgradeTutorialShown(bool value) { upgradeTutorialShown = value; }
  void ShowPopup(Popup value) {
    popup = value;
    ++popupsShown;
  }

  bool IsShown() const { return shown; }
  int LevelIndex() const { return levelIndex; }
  int TotalCoinCount() const { return totalCoinCount; }
  const UpgradeButtonState& Button(UpgradeKind kind) const {
    return buttons[static_cast<size_t>(kind)];
  }
  bool IsPopularityBoostShown() const { return popularityBoostShown; }
  float BoostDuration() const { return boostDuration; }
  float BoostElapsed() const { return boostElapsed; }
  bool IsTapTutorialShown() const { return tapTutorialShown; }
  bool IsUpgradeTutorialShown() const { return upgradeTutorialShown; }
  Popup LastPopup() const { return popup; }
  int PopupsShown() const { return popupsShown; }

 private:
  bool shown = false;
  int levelIndex = 0;
  int totalCoinCount = 0;
  std::array<UpgradeButtonState, 6> buttons{};
  bool popularityBoostShown = false;
  float boostDuration = 0.0f;
  float boostElapsed = 0.0f;
  bool tapTutorialShown = false;
  bool upgradeTutorialShown = false;
  Popup popup = Popup::None;
  int popupsShown = 0;
};

}  // namespace game_ui
