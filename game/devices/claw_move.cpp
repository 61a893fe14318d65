/*
 * Takes a step only when its target is a listed cell. Rounding lets a cell at 0.98 count as 1, and
 * a refused step leaves `at` unchanged.
 */
#include "game/devices/claw_move.h"

#include <cmath>

namespace vx {

bool clawMove(const std::vector<Vec2>& field, Vec2& at, int dx, int dy) {
    const float x = std::round(at.x + (float)dx), y = std::round(at.y + (float)dy);
    for (const Vec2& cell : field)
        if (std::round(cell.x) == x && std::round(cell.y) == y) {
            at += Vec2((float)dx, (float)dy);
            return true;
        }
    return false;
}

}  // namespace vx
