/*
 * Faces the player by flipping the sign of its x scale, and hands the same value on to the cyclops
 * found at awake, if there is one.
 */
#include "game/player/player_cyclop.h"

#include "engine/io/register.h"

namespace vx {

void PlayerCyclop::Awake() {
    PlayerAnimator::Awake();
    _cyclops = FindObjectOfType<Cyclops>(true);
}

void PlayerCyclop::setLookDirection(float v) {
    _lookDirection = v;
    transform().localScale = Vec3(v < 0 ? -1.f : 1.f, 1.f, transform().localScale.z);
    if (_cyclops) _cyclops->setEyeDirection(v);
}

VX_COMPONENT(PlayerCyclop)

}  // namespace vx
