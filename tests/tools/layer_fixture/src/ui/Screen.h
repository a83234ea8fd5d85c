#pragma once
#include "engine/core/Log.h"
// A screen must not reach into its peer.
#include "truck/Truck.h"
struct Screen {};
