/*
 * Copies a look's bob, sway and frequency into animator settings; the machine template also passes
 * a model name, while the customer template puts its animator on the model itself.
 */
#pragma once
// The procedural animation a look's content asks for.
#include "content/TemplateDefinitions.h"
#include "engine/render/AnimatorSettings.h"

namespace simulation {

inline engine::AnimatorSettings LookAnimation(const content::LookDefinition& look,
                                              std::string modelName = {}) {
  engine::AnimatorSettings settings;
  settings.bobHeight = look.bobHeight;
  settings.swayDegrees = look.swayDegrees;
  settings.frequency = look.frequency;
  settings.modelName = std::move(modelName);
  return settings;
}

}  // namespace simulation
