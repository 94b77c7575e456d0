#pragma once
// One recorded layout of the editor's table: the sixteen balls by number (0
// the cue ball), each as its position divided by the table area's size.
// (0, 0) stands for a ball that is off the table, so a ball standing exactly
// on the area's corner is recorded as off it.

#include <array>

#include "engine/Math.h"

using LayoutSnapshot = std::array<engine::Vec2, 16>;
