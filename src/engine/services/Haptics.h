#pragma once
// The haptics library as the game sees it. A phone backend vibrates; the desktop counts.
namespace engine {

class Haptics {
 public:
  Haptics() = default;
  Haptics(const Haptics&) = delete;
  Haptics& operator=(const Haptics&) = delete;
  virtual ~Haptics() = default;

  virtual void Initialize() = 0;
  // The short, soft tick played on a tap.
  virtual void LightImpact() = 0;
};

}  // namespace engine
