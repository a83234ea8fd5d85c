#pragma once
// Sits on the root of every copy of a level template: the authored level it was made from and
// the anchors its builder placed, in order. The director finds its tables and slots here.
#include <memory>
#include <vector>

#include "content/LevelDefinition.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace content {

class LevelTemplate : public engine::Component {
 public:
  explicit LevelTemplate(std::shared_ptr<const LevelDefinition> definition)
      : definition(std::move(definition)) {}

  const LevelDefinition& Definition() const { return *definition; }
  const CoordinatorSettings& Coordinator() const { return definition->coordinator; }

  // Counter i stands at counterPositions[i]; truck levels append at run time.
  std::vector<engine::Ref<engine::GameObject>> counterPositions;
  std::vector<engine::Ref<engine::GameObject>> machinePositions;
  std::vector<engine::Ref<engine::GameObject>> popularityObjectPositions;

 private:
  std::shared_ptr<const LevelDefinition> definition;
};

}  // namespace content
