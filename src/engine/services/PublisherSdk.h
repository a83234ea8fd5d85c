#pragma once
// The publisher's SDK as the game sees it: start it, hear when it is ready, report levels.
// A real SDK and the local stand-in both sit behind this.
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class PublisherSdk {
 public:
  using ReadyListener = std::function<void()>;

  PublisherSdk() = default;
  PublisherSdk(const PublisherSdk&) = delete;
  PublisherSdk& operator=(const PublisherSdk&) = delete;
  virtual ~PublisherSdk() = default;

  // Adds a listener for the ready report; each listener is called once, on the frame thread.
  void AddReadyListener(ReadyListener listener) { AddListener(std::move(listener)); }
  // The same, skipped if `owner` is destroyed or being destroyed by the time ready comes.
  void AddReadyListener(Component& owner, ReadyListener listener) {
    AddListener([owner = Ref<Component>(owner), listener = std::move(listener)] {
      const Component* alive = owner.Get();
      if (alive != nullptr && !alive->IsBeingDestroyed() && listener) listener();
    });
  }

  virtual void Initialize() = 0;
  virtual bool IsReady() const = 0;
  virtual void LevelStarted(int64_t levelIndex) = 0;
  virtual void LevelCompleted(int64_t levelIndex) = 0;

 protected:
  virtual void AddListener(ReadyListener listener) = 0;
};

}  // namespace engine
