#pragma once
// A coin number that counts up: UpdateCoinCount runs a linear count from the value shown now
// to the new one over updateDuration seconds of game time (truncating toward zero); Setup
// shows a number at once. Numbers read as engine::FormatNumber writes them ("1.23B").
#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace game_ui {

class CoinCount : public engine::Component {
 public:
  engine::Ref<engine::Text> coinText;
  float updateDuration = 0.5f;

  // Shows coinCount at once; stops a running count.
  void Setup(int32_t coinCount);
  // Counts from the value shown now to coinCount, from the next frame on.
  void UpdateCoinCount(int32_t coinCount);

  int32_t StartValue() const { return startValue; }
  int32_t TargetValue() const { return targetValue; }
  int32_t CurrentValue() const { return currentValue; }
  float UpdateStep() const { return updateStep; }
  bool IsCounting() const { return updateStep < 1.0f; }

  void Update() override;

 private:
  void SetText(const std::string& newText);

  int32_t startValue = 0;
  int32_t targetValue = 0;
  int32_t currentValue = 0;
  float updateStep = 1.0f;
};

}  // namespace game_ui
