#include "engine/ui/Button.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

void Button::AddClickHandler(std::function<void()> handler) {
  if (!handler) {
    LogError("Button::AddClickHandler: empty handler on \"" + GetGameObject().Name() +
             "\"; ignored");
    return;
  }
  handlers.push_back(std::move(handler));
}

bool Button::CanClick() const {
  return interactable && IsActiveAndEnabled() && !IsBeingDestroyed();
}

bool Button::Click() {
  if (!CanClick()) {
    if (!interactable && IsActiveAndEnabled() && !IsBeingDestroyed() && onRefusedClick) {
      onRefusedClick();
    }
    return false;
  }
  // A handler may add or clear handlers; run the list as it stood when pressed.
  const std::vector<std::function<void()>> pressed = handlers;
  for (const auto& handler : pressed) handler();
  return true;
}

}  // namespace engine
