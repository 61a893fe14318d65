/*
 * Boils touch, virtual and direct input down to a move of -1, 0 or 1 and single jump requests,
 * which go to the movement component. The move input and the grounded flag together choose the
 * state shown by the animator, so a change to either ends in showState.
 */
#include "game/player/player_controller.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/input/virtual_input.h"
#include "engine/io/register.h"
#include "game/player/player_ground_check.h"
#include "game/player/player_movement.h"
#include "game/touch/touch_controls_manager.h"

namespace vx {

namespace {
constexpr float kDeadZone = 0.01f;
// Gives -1 for 0 as well, so callers rule out the dead zone first.
float sign(float v) { return v > 0 ? 1.f : -1.f; }
}  // namespace

void PlayerController::Awake() {
    _movement = GetComponent<PlayerMovement>();
    _animator = GetComponent<PlayerAnimator>();
    freeze = false;
}

void PlayerController::Update() {
    // Returns before any input is read, so the last move input stays as it was.
    if (freeze) return;
    auto& in = input();
    auto& virt = virtualInput();
    const TouchControlsManager* touch = TouchControlsManager::current();
    float a = 0;
    if (touch) {
        const float x = touch->GetMovementVector().x;
        if (std::fabs(x) > kDeadZone) a = sign(x);
    }
    // Raw: a released key must not keep the player walking while the axis eases off.
    if (std::fabs(a) <= kDeadZone) {
        const float v = virt.GetAxisRaw("Horizontal");
        if (std::fabs(v) > kDeadZone) a = sign(v);
    }
    // The sources are tried in turn, and a later one counts only while the earlier ones gave
    // nothing: touch, then the virtual axis, then keys.
    if (std::fabs(a) <= kDeadZone) {
        if (in.GetKey(Key::D) || in.GetKey(Key::RightArrow)) a = 1;
        else if (in.GetKey(Key::A) || in.GetKey(Key::LeftArrow)) a = -1;
        else if (in.GetButton("Horizontal")) {
            const float raw = in.GetAxisRaw("Horizontal");
            if (raw > kDeadZone) a = 1;
            else if (raw < -kDeadZone) a = -1;
        }
    }
    setMoveInput(a);

    const bool b = touch && touch->GetJumpPressed();
    const bool c = virt.GetButton("Jump");
    const bool d = in.GetButtonDown("Jump") || in.GetKeyDown(Key::Space);
    // Touch and virtual buttons report being held, so only the first frame of a hold counts; d is
    // already true just for the frame of the press.
    if (!freezeJump && (d || ((b || c) && !_jumpPressedLastFrame))) Jump();
    // Recorded even while jumps are frozen, so a button held through the freeze does not jump when
    // it ends.
    _jumpPressedLastFrame = b || c;
}

void PlayerController::Jump() {
    if (_movement) _movement->requestJump();
}

void PlayerController::Death() {
    Log::info("Death");
    for (auto& c : gameObject->components()) Object::Destroy(c.get());
    // The ground check may sit on a child object, which the loop over this object's components
    // does not reach.
    if (auto* check = gameObject->GetComponentInChildren<PlayerGroundCheck>(true)) Object::Destroy(check);
}

void PlayerController::setMoveInput(float v) {
    _moveInput = v;
    if (_movement) _movement->setMoveInput(v);
    // A move of 0 keeps the last facing, so the player does not turn when it stops.
    if (v != 0) setLookDirection(v > 0 ? 1 : -1);
    showState();
}

void PlayerController::setLookDirection(int v) {
    _lookDirection = v;
    if (_animator) _animator->setLookDirection((float)v);
}

void PlayerController::setIsGrounded(bool grounded) {
    _isGrounded = grounded;
    showState();
}

void PlayerController::showState() {
    // Being off the ground comes before walking: moving in mid-air still shows Jump.
    playerState = !_isGrounded ? PlayerState::Jump : _moveInput != 0 ? PlayerState::Walk : PlayerState::Idle;
    if (_animator) _animator->setPlayerState(playerState);
}

VX_COMPONENT(PlayerController)

}  // namespace vx
