/*
 * Moves the object each frame by speed times frame time, except at time scale zero.
 */
#include "game/levels/move.h"

#include "engine/io/register.h"

namespace vx {

void Move::Update() {
    if (Time::timeScale() <= 0) return;
    transform().Translate(Vec3(SpeedX, SpeedY, 0) * Time::deltaTime());
}

VX_COMPONENT(Move)

}  // namespace vx
