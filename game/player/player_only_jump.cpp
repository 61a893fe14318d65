/*
 * Cancels horizontal speed on the ground at each physics step but keeps the vertical speed, so a
 * jump can still lift off.
 */
#include "game/player/player_only_jump.h"

#include "engine/io/register.h"

namespace vx {

void PlayerOnlyJump::Move() {
    if (!isGrounded) {
        PlayerMovement::Move();
        return;
    }
    if (_rigidbody) _rigidbody->setVelocity({0, _rigidbody->velocity().y});
}

VX_COMPONENT(PlayerOnlyJump)

}  // namespace vx
