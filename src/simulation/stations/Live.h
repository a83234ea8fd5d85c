#pragma once
// What a Ref holds, or nullptr once it is gone or being destroyed (gone with its level).
#include "engine/scene/Ref.h"

namespace simulation {

template <class T>
T* Live(const engine::Ref<T>& ref) {
  T* object = ref.Get();
  return object != nullptr && !object->IsBeingDestroyed() ? object : nullptr;
}

}  // namespace simulation
