#pragma once
// Small helpers for the director's lists of Refs, which it edits by identity.
#include <algorithm>
#include <vector>

#include "engine/scene/Ref.h"

namespace simulation {

// Removes the first entry that refers to `object`, if any.
template <class T>
void RemoveFirst(std::vector<engine::Ref<T>>& list, const T* object) {
  if (object == nullptr) return;
  const auto found = std::find_if(list.begin(), list.end(), [&](const engine::Ref<T>& ref) {
    return ref.Id() == object->Id();
  });
  if (found != list.end()) list.erase(found);
}

template <class T>
bool Contains(const std::vector<engine::Ref<T>>& list, const T* object) {
  return object != nullptr && std::any_of(list.begin(), list.end(), [&](const engine::Ref<T>& ref) {
           return ref.Id() == object->Id();
         });
}

// Appends `object` unless it is listed already.
template <class T>
void AppendOnce(std::vector<engine::Ref<T>>& list, T* object) {
  if (object != nullptr && !Contains(list, object)) list.emplace_back(object);
}

}  // namespace simulation
