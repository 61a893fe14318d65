/*
 * Replaces the jump's upward speed with a change of sign shared by the y scale and the gravity
 * scale; the base class still decides when a jump happens.
 */
#include "game/player/player_vvv.h"

#include "engine/io/register.h"

namespace vx {

void PlayerVVV::Awake() {
    PlayerMovement::Awake();
    _gravityMultiplier = 1;
}

// The base version would set the vertical speed, so its flag changes and jump count are repeated
// here instead of calling it.
void PlayerVVV::InvokeJump() {
    _jumped = true;
    _jumpInAir = false;
    _afterFall = false;
    _gravityMultiplier = -_gravityMultiplier;
    Vec3& scale = transform().localScale;
    // The sign in the y scale also moves a child ground check to the side the player now stands
    // on.
    scale = Vec3(scale.x, (float)_gravityMultiplier, scale.z);
    countJump();
}

void PlayerVVV::GravityChange() {
    if (!_rigidbody) return;
    const float scale = _rigidbody->velocity().y < 0 ? _fallMultiplier : _normalJumpMultiplier;
    _rigidbody->setGravityScale(scale * (float)_gravityMultiplier);
}

VX_COMPONENT(PlayerVVV)

}  // namespace vx
