/*
 * Switches a screen's root object and its isVisible flag together, object first.
 */
#include "ui/UIScreen.h"

#include "engine/scene/GameObject.h"

namespace game_ui {

void UIScreen::Hide() {
  GetGameObject().SetActive(false);
  isVisible = false;
}

void UIScreen::Show() {
  GetGameObject().SetActive(true);
  isVisible = true;
}

}  // namespace game_ui
