#pragma once
// Hands the player's taps on the play area (not on the UI) to the level's director. Sits on
// the level root beside the director, so it goes with the level.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "simulation/director/Coordinator.h"

namespace simulation {

class DirectorTapBinding : public engine::Component {
 public:
  explicit DirectorTapBinding(Coordinator& director);

  void Awake() override;

 private:
  engine::Ref<Coordinator> director;
};

}  // namespace simulation
