/*
 * Declares an empty type that includes only the simulation's task.
 */
#pragma once
#include "simulation/tasks/Task.h"
struct Truck {};
