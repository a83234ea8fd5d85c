#pragma once
// The base of the four managers: the first component of each manager class registers itself
// as that class's single instance and runs Initialize; a later one logs an error and removes
// its whole object. The registration is cleared when the instance goes, so several Worlds in
// one process (tests) never see each other's managers.
//
// T names itself for the duplicate line: static constexpr const char* kTypeName.
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

template <class T>
class Singleton : public engine::Component {
 public:
  // The registered instance of T, or nullptr.
  static T* Instance() { return instance; }

  // The creation step: register, or eliminate this duplicate.
  void Awake() final {
    if (registered != nullptr && !registered->IsBeingDestroyed()) {
      std::string line = "Duplicate subclass of type ";
      line += T::kTypeName;
      line += "! eliminating ";
      line += GetGameObject().Name();
      line += " while preserving ";
      line += registered->GetGameObject().Name();
      engine::LogError(line);
      GetWorld().Destroy(&GetGameObject());
      return;
    }
    registered = this;
    instance = static_cast<T*>(this);
    Initialize();
  }

  // The destruction step: a destroyed duplicate leaves the registration alone.
  void OnDestroy() final { Release(); }

  // Runs once, right after registration.
  virtual void Initialize() {}

 protected:
  Singleton() = default;
  // A World torn down without a flush still must not leave a dangling instance behind.
  ~Singleton() override { Release(); }

 private:
  void Release() {
    if (registered == this) {
      registered = nullptr;
      instance = nullptr;
    }
  }

  // Kept as the base too, so the destructor compares without casting a half-destroyed T.
  inline static Singleton* registered = nullptr;
  inline static T* instance = nullptr;
};

}  // namespace engine
