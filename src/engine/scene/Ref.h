#pragma once
// Ref<T>: a reference that may be kept from one frame to the next. It resolves to its object
// until the object is freed at the end of the frame in which it was destroyed, and to nothing
// after that. A Ref must not outlive its World.
#include <type_traits>

#include "engine/scene/Object.h"

namespace engine {

// Defined by World: the live object behind id, or nullptr.
Object* ResolveObject(const World* world, ObjectId id);

template <class T>
class Ref {
  static_assert(std::is_base_of_v<Object, T>, "Ref needs a World object type");

 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) {  // NOLINT(google-explicit-constructor): a Ref stands in for a pointer
    if (object != nullptr) {
      world = &object->GetWorld();
      id = object->Id();
    }
  }
  Ref(T& object) : Ref(&object) {}  // NOLINT(google-explicit-constructor)

  // The object, or nullptr once it has been freed.
  T* Get() const { return id.IsNone() ? nullptr : static_cast<T*>(ResolveObject(world, id)); }
  // "Does this object still exist?"
  bool Exists() const { return Get() != nullptr; }
  explicit operator bool() const { return Exists(); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }

  ObjectId Id() const { return id; }
  void Reset() { *this = Ref(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.id == b.id && a.world == b.world; }

 private:
  const World* world = nullptr;
  ObjectId id;
};

}  // namespace engine
