#pragma once
// The upgrade buttons' icons, drawn from shapes into a 100 x 100 box centred on `box`.
#include "engine/render/Color.h"
#include "engine/scene/Transform.h"

namespace game_ui::icons {

void DrawChef(engine::Transform& box);
void DrawGrill(engine::Transform& box);
void DrawIncome(engine::Transform& box);
void DrawBoost(engine::Transform& box);
void DrawMergeChefs(engine::Transform& box);
void DrawMergeGrills(engine::Transform& box);

// Parts shared with the popups and hints.
void DrawChefHat(engine::Transform& box, engine::Color hat, float scale);
void DrawGrillBody(engine::Transform& box, engine::Color body, float scale);
void DrawStar(engine::Transform& box, engine::Color color, float size);

}  // namespace game_ui::icons
