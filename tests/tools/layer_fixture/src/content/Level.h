#pragma once
#include "engine/core/Log.h"
// Content sits below the simulation: this include points up.
#include "simulation/tasks/Task.h"
struct Level {};
