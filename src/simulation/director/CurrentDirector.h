#pragma once
// How the layers above the director (screens, truck, tools) reach the current level's
// director: one narrow door instead of a scene search in each caller. The Coordinator
// registers itself when it wakes and leaves when it goes; a director being destroyed (a level
// on its way out) reads as none.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/WorldSystem.h"

namespace simulation {

class Coordinator;

class CurrentDirector : public engine::WorldSystem {
 public:
  // The live director, or nullptr while no level is loaded.
  Coordinator* Get() const;

  void Register(Coordinator& director);
  void Unregister(const Coordinator& director);

 private:
  engine::Ref<engine::Component> director;  // a Coordinator
};

}  // namespace simulation
