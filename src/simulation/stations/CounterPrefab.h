#pragma once
// The counter template from its content definition. Its root stands at street level on the
// line between street and kitchen; the street is toward -z.
//
//   Counter       Queue, Counter
//     Model       the serving counter's pieces
//     TakeOrder   the chef's spot, on the raised kitchen floor
//     Spot0..     the customers' line toward the street; Spot0 is the ordering spot
#include "content/TemplateDefinitions.h"
#include "engine/scene/Prefab.h"

namespace simulation {

engine::Prefab MakeCounterPrefab(const content::CounterDefinition& definition);

}  // namespace simulation
