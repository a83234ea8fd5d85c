#pragma once
#include "engine/core/Log.h"
// The session sits below every program.
#include "app/desktop/Window.h"
struct Game {};
