#pragma once
// Reading a truck level's "truck" object.
#include "content/FieldReader.h"
#include "content/TruckDefinition.h"

namespace content {

void ReadTruck(FieldReader& reader, const Json& object, TruckDefinition& truck);

}  // namespace content
