#pragma once
// Marks an agent that shows work in progress; its bar is what ProgressTask fills.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "simulation/products/ProgressBar.h"

namespace simulation {

class Progressable : public engine::Component {
 public:
  engine::Ref<ProgressBar> progressBar;
};

}  // namespace simulation
