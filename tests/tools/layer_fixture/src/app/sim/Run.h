#pragma once
#include "engine/core/Log.h"
// A program must not reach into another program.
#include "app/desktop/Window.h"
struct Run {};
