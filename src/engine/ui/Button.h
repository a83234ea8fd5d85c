#pragma once
// A pressable UI element. Its handlers are bound when the template is built; a tap on the
// UI element it sits on (or on one below it) presses it, through the input system.
#include <functional>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class Button : public Component {
 public:
  // False greys the button out: presses do nothing, but still land on it rather than on
  // whatever lies behind.
  bool interactable = true;

  // Handlers run in the order they were added. An empty handler is refused with an error line.
  void AddClickHandler(std::function<void()> handler);
  void ClearClickHandlers() { handlers.clear(); }
  size_t ClickHandlerCount() const { return handlers.size(); }

  // Runs the handlers when the button is interactable, active, enabled and not being
  // destroyed; returns whether it did. Handlers may add handlers (they run from the next
  // press) or destroy the button.
  bool Click();
  bool CanClick() const;

  // Runs for a press on the button while it is greyed out (and otherwise live): the place
  // for a "not now" sound or shake.
  std::function<void()> onRefusedClick;

 private:
  std::vector<std::function<void()>> handlers;
};

}  // namespace engine
