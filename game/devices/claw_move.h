#pragma once
// The claw's step on its grid. Not a component: the claw (`Algorithm`) moves by it,
// and the props' drifting `Move` of game/levels keeps its own name.
#include <vector>

#include "engine/core/math.h"

namespace vx {

// One cell from `at` by (dx, dy): true, with `at` moved, when a cell of `field`
// lies there (cells compare by their rounded coordinates); false, with `at` as it
// was, when the grid has no such cell.
bool clawMove(const std::vector<Vec2>& field, Vec2& at, int dx, int dy);

}  // namespace vx
