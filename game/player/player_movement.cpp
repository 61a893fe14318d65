#include "game/player/player_movement.h"

#include <cmath>

#include "engine/core/register.h"
#include "engine/io/player_prefs.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/physics2d.h"
#include "game/player/player_controller.h"
#include "game/player/player_ground_check.h"
#include "game/player/player_sound.h"
#include "game/touch/touch_controls_manager.h"

namespace vx {

namespace {
constexpr float kMoveDeadZone = 0.01f;
}

void PlayerMovement::Awake() {
    _rigidbody = GetComponent<Rigidbody2D>();
    _sound = GetComponent<PlayerSound>();
    _groundCheck = GetComponentInChildren<PlayerGroundCheck>(true);
    if (_rigidbody) _rigidbody->setGravityScale(_normalJumpMultiplier);
}

void PlayerMovement::Update() {
    ReadInputs();
    CheckJumpInAir();
    CheckAfterFall();
    if (_sound) _sound->Walk(isGrounded && std::fabs(_moveInput) > kMoveDeadZone);
    if (_rigidbody) _velocity = _rigidbody->velocity();
}

// The speed follows the input at each step: the controller writes the input after
// this component's frame step, so a ramp run there would start a frame late, and
// per step it climbs the same way at any frame rate.
void PlayerMovement::FixedUpdate() {
    Accelerate();
    Decelerate();
    Move();
    GravityChange();
}

void PlayerMovement::ReadInputs() {
    auto& in = input();
    auto& virt = virtualInput();
    const TouchControlsManager* touch = TouchControlsManager::current();
    // Beside a controller, the controller is the one reader of the direction: it
    // writes MoveInput in its own step, and its variants read more than this does.
    // A level that freezes the player through it means this reader's jump too.
    const PlayerController* controller = GetComponent<PlayerController>();
    // A controller switched off reads nothing: without this the last direction it
    // passed on would walk the player on with no key held.
    if (controller && !controller->isActiveAndEnabled()) controller = nullptr;
    const bool frozen = controller && controller->freeze;
    if (frozen) _moveInput = 0;
    if (!controller) {
        float h = 0;
        if (touch) {
            h = touch->GetMovementVector().x;
            if (std::fabs(h) <= kMoveDeadZone) h = 0;
        }
        // Raw, like the keys below: a released key must stop the player at once.
        if (std::fabs(h) <= kMoveDeadZone) {
            const float v = virt.GetAxisRaw("Horizontal");
            if (std::fabs(v) > kMoveDeadZone) h = v;
        }
        if (std::fabs(h) <= kMoveDeadZone) {
            if (in.GetKey(Key::D) || in.GetKey(Key::RightArrow)) h = 1;
            else if (in.GetKey(Key::A) || in.GetKey(Key::LeftArrow)) h = -1;
            else h = in.GetAxisRaw("Horizontal");
        }
        _moveInput = h;
    }
    const bool held = (touch && touch->GetJumpPressed()) || virt.GetButton("Jump") || in.GetKey(Key::Space) ||
                      in.GetButton("Jump");
    if (held && !_jumpPressedLastFrame && !frozen && !(controller && controller->freezeJump)) requestJump();
    _jumpPressedLastFrame = held;
}

void PlayerMovement::Accelerate() {
    if (std::fabs(_moveInput) <= kMoveDeadZone) return;
    _speedValue = moveTowards(_speedValue, 1, Time::deltaTime() / _accelTime);
    _speedMultiplier = _accelCurve.keys.empty() ? 1 : _accelCurve.Evaluate(_speedValue);
}

void PlayerMovement::Decelerate() {
    if (std::fabs(_moveInput) > kMoveDeadZone) return;
    _speedValue = moveTowards(_speedValue, 0, Time::deltaTime() / _decelTime);
    _speedMultiplier = _decelCurve.keys.empty() ? 0 : _decelCurve.Evaluate(_speedValue);
}

void PlayerMovement::CheckJumpInAir() {
    if (!_jumpInAir) return;
    if (_jumpInAirCurTime < _jumpInAirTime) _jumpInAirCurTime += Time::deltaTime();
    else _jumpInAir = false;
}

void PlayerMovement::CheckAfterFall() {
    if (!_afterFall) return;
    if (_jumpAfterFallCurTime < _jumpAfterFallTime) _jumpAfterFallCurTime += Time::deltaTime();
    else _afterFall = false;
}

void PlayerMovement::Move() {
    if (!_rigidbody) return;
    float vx = _speedMultiplier * (_moveSpeed * _moveInput);
    if (vx != 0 && solidBeside(vx > 0 ? 1.f : -1.f)) vx = 0;
    _rigidbody->setVelocity({vx, _rigidbody->velocity().y});
}

// Pressed into a wall, the body would sink into it by the solver's slop, and the
// top corner of any box the wall is built from would catch its feet: so it is not
// pressed. Only the side above the feet is probed, so a step up still stops it the
// ordinary way.
bool PlayerMovement::solidBeside(float dir) const {
    const auto* body = GetComponent<Collider2D>();
    if (!body) return false;
    const Bounds2D b = body->bounds();
    const Vec2 size{0.04f, (b.max.y - b.min.y) * 0.9f};
    const Vec2 center{dir > 0 ? b.max.x + size.x / 2 : b.min.x - size.x / 2, b.center().y};
    for (const Collider2D* c : Physics2D::OverlapBoxAll(center, size, 0))
        if (!c->isTrigger() && c->gameObject != gameObject && !c->attachedRigidbody()) return true;
    return false;
}

void PlayerMovement::GravityChange() {
    if (!_rigidbody) return;
    _rigidbody->setGravityScale(_rigidbody->velocity().y < 0 ? _fallMultiplier : _normalJumpMultiplier);
}

void PlayerMovement::requestJump() {
    const long frame = Time::frameCount();
    if (_jumpRequestFrame == frame) return;
    _jumpRequestFrame = frame;
    Jump();
}

void PlayerMovement::Jump() {
    if (isGrounded) {
        InvokeJump();
        return;
    }
    _jumpInAirCurTime = 0;
    _jumpInAir = true;
    if (_afterFall) InvokeJump();
}

void PlayerMovement::InvokeJump() {
    _jumpInAir = false;
    _afterFall = false;
    _jumped = true;
    if (_rigidbody) _rigidbody->setVelocity({_rigidbody->velocity().x, jumpForce});
    countJump();
}

void PlayerMovement::countJump() {
    if (_sound) _sound->PlaySound(_sound->jumpSound());
    addToJumps();
}

void PlayerMovement::addToJumps() { PlayerPrefs::SetInt("jumps", PlayerPrefs::GetInt("jumps") + 1); }

void PlayerMovement::Grounded() {
    _jumped = false;
    if (_jumpInAir) InvokeJump();
}

void PlayerMovement::InAir() {
    // Rising means it jumped; anything else walked or was pushed off the edge.
    if (_velocity.y <= 0) {
        _jumpAfterFallCurTime = 0;
        _afterFall = true;
    }
}

VX_COMPONENT(PlayerMovement)

}  // namespace vx
