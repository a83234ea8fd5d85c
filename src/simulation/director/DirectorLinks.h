#pragma once
// How a level's director reaches what lives outside the level: the saved progress, the
// screens, sounds, haptics and the level's end. The game's managers register themselves here when
// they are created; they are held by Ref, so one that has gone reads as absent. Whatever is
// absent falls back on an in-memory store, silent screens and sounds, no haptics and no level
// end.
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/WorldSystem.h"
#include "engine/services/Haptics.h"
#include "simulation/director/DirectorScreens.h"
#include "simulation/director/DirectorSounds.h"
#include "simulation/director/ProgressStore.h"

namespace simulation {

class DirectorLinks : public engine::WorldSystem {
 public:
  // T is a component that implements the interface.
  template <class T>
  void SetProgress(T* store) {
    progress = store;
  }
  template <class T>
  void SetScreens(T* value) {
    screens = value;
  }

  ProgressStore& Progress() {
    ProgressStore* store = Live<ProgressStore>(progress);
    return store != nullptr ? *store : memory;
  }
  DirectorScreens& Screens() {
    DirectorScreens* live = Live<DirectorScreens>(screens);
    return live != nullptr ? *live : silent;
  }

  DirectorSounds& Sounds() { return sounds != nullptr ? *sounds : silentSounds; }

  // The fallback store, for tools and tests that start a level from chosen progress.
  MemoryProgressStore& Memory() { return memory; }

  // Owned by the session, which outlives its world.
  engine::Haptics* haptics = nullptr;
  // Owned by the session too; none: silence.
  DirectorSounds* sounds = nullptr;
  // The level has been completed (the level manager's LevelEnd).
  std::function<void(bool)> levelEnd;

 private:
  template <class I>
  static I* Live(const engine::Ref<engine::Component>& ref) {
    engine::Component* component = ref.Get();
    if (component == nullptr || component->IsBeingDestroyed()) return nullptr;
    return dynamic_cast<I*>(component);
  }

  class SilentScreens final : public DirectorScreens {};
  class SilentSounds final : public DirectorSounds {};

  engine::Ref<engine::Component> progress;
  engine::Ref<engine::Component> screens;
  MemoryProgressStore memory;
  SilentScreens silent;
  SilentSounds silentSounds;
};

}  // namespace simulation
