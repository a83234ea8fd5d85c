#pragma once
// Stand-in for the in-game screen until the screens are built: it draws nothing and only
// remembers what it was last told, so the level flow can be watched in tests and runs.
namespace game_ui {

class InGameScreen {
 public:
  // Shows the level as the player counts it (index + 1) and the coin balance.
  void Show(int levelIndex, int totalCoinCount);
  void Hide();
  // The boost countdown and the tap tutorial are not built yet: nothing to hide.
  void HidePopularityBoost() {}
  void HideTapTutorial() {}

  bool IsShown() const { return shown; }
  int LevelIndex() const { return levelIndex; }
  int TotalCoinCount() const { return totalCoinCount; }

 private:
  bool shown = false;
  int levelIndex = 0;
  int totalCoinCount = 0;
};

}  // namespace game_ui
