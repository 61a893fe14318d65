/*
 * Adds a spent-jump state on top of the base movement's landing buffer and ledge grace period.
 */
#include "game/player/player_double_jump.h"

#include "engine/io/register.h"

namespace vx {

void PlayerDoubleJump::Awake() {
    PlayerMovement::Awake();
    _jumpState = JumpState::NotJumped;
}

void PlayerDoubleJump::Jump() {
    if (isGrounded) {
        InvokeJump();
        _jumpState = JumpState::Jumped;
        return;
    }
    // The press is buffered first; InvokeJump() clears it again, so it stays pending only when the
    // air jump is already spent.
    _jumpInAirCurTime = 0;
    _jumpInAir = true;
    if (_afterFall) {
        InvokeJump();
        _jumpState = JumpState::Jumped;
    } else if (_jumpState != JumpState::DoubleJumped) {
        _jumpState = JumpState::DoubleJumped;
        InvokeJump();
    }
}

void PlayerDoubleJump::Grounded() {
    PlayerMovement::Grounded();
    // Reset comes after the base call, which may have fired a buffered jump; that jump still
    // leaves the air jump available.
    _jumpState = JumpState::NotJumped;
}

VX_COMPONENT(PlayerDoubleJump)

}  // namespace vx
