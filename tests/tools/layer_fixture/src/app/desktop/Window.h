/*
 * Declares an empty program type that includes the session below it.
 */
#pragma once
#include "session/Game.h"
struct Window {};
