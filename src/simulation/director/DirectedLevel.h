#pragma once
// A level template with its director: the level content builds (scenery, anchors) plus the
// Coordinator on the level's root, its tables, tuning and templates taken from the level's
// content and the session's templates.
#include <memory>

#include "content/LevelDefinition.h"
#include "engine/scene/Prefab.h"
#include "simulation/stations/TemplateLibrary.h"

namespace simulation {

engine::Prefab MakeDirectedLevelPrefab(std::shared_ptr<const content::LevelDefinition> definition,
                                       std::shared_ptr<const TemplateLibrary> templates);

}  // namespace simulation
