/*
 * Turns a box overlap repeated each frame into landing and leaving events, passed to the movement
 * first and then to the controller.
 */
#include "game/player/player_ground_check.h"

#include "engine/io/register.h"
#include "engine/physics2d/physics2d.h"
#include "game/player/player_controller.h"
#include "game/player/player_movement.h"

namespace vx {

void PlayerGroundCheck::Awake() {
    _movement = GetComponentInParent<PlayerMovement>(true);
    _controller = GetComponentInParent<PlayerController>(true);
}

void PlayerGroundCheck::Update() {
    if (!_collider) return;
    // With the default offset of 0.9, a y scale of 1 puts the test 0.9 below this centre and -1
    // puts it 0.9 above.
    const Vec2 box = _collider->bounds().center();
    // The check's own y scale turns the test upwards when the player hangs upside down.
    _center = {box.x, box.y - _offset * transform().lossyScale().y};
    const bool grounded = Physics2D::OverlapBox(_center, _raycastSize, 0, _groundMask.value) != nullptr;
    // Only changes go through: calling InAir() on each falling frame would keep restarting the
    // grace period.
    if (grounded == _isGrounded) return;
    _isGrounded = grounded;
    if (_movement) {
        _movement->isGrounded = grounded;
        if (grounded) _movement->Grounded();
        else _movement->InAir();
    }
    if (_controller) _controller->setIsGrounded(grounded);
}

VX_COMPONENT(PlayerGroundCheck)

}  // namespace vx
