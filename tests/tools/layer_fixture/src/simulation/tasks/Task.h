/*
 * Declares an empty simulation type that includes content, beneath it.
 */
#pragma once
#include <vector>
#include "content/Palette.h"
#include "stb_truetype.h"
struct Task {};
