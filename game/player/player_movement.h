#pragma once
// The player's physics feel: horizontal speed with acceleration, a fixed jump speed,
// stronger gravity while falling, a jump buffer before landing and a grace period
// after walking off a ledge. It reads the keyboard and the touch buttons itself.
#include "engine/core/engine.h"
#include "engine/physics2d/rigidbody2d.h"

namespace vx {

class PlayerSound;
class PlayerGroundCheck;

class PlayerMovement : public Component {
public:
    float jumpForce = 13.12f;
    bool isGrounded = false;

    void Awake() override;
    virtual void Jump();
    // The ground check calls these when the ground state changes.
    virtual void Grounded();
    virtual void InAir();
    void Update() override;
    void FixedUpdate() override;

    float MoveInput() const { return _moveInput; }
    void setMoveInput(float v) { _moveInput = v; }
    // The standard player hears one press of the jump key twice, here and in its
    // PlayerController: a frame passes on only the first request to Jump().
    void requestJump();
    // Adds one to the saved counter "jumps"; every character's jump does.
    static void addToJumps();

    template <class V> void fields(V& v) {
        v("_moveSpeed", _moveSpeed);
        v("jumpForce", jumpForce);
        v("_normalJumpMultiplier", _normalJumpMultiplier);
        v("_fallMultiplier", _fallMultiplier);
        v("_jumpInAirTime", _jumpInAirTime);
        v("_jumpAfterFallTime", _jumpAfterFallTime);
        v("_accelTime", _accelTime);
        v("_decelTime", _decelTime);
        v("_accelCurve", _accelCurve);
        v("_decelCurve", _decelCurve);
        v.method("Jump", &PlayerMovement::Jump);
    }

protected:
    virtual void InvokeJump();
    virtual void ReadInputs();
    virtual void Accelerate();
    virtual void Decelerate();
    virtual void CheckAfterFall();
    virtual void CheckJumpInAir();
    virtual void GravityChange();
    virtual void Move();
    // The jump sound and the "jumps" counter that every jump gives.
    void countJump();
    bool solidBeside(float dir) const;

    float _moveSpeed = 8;
    bool _jumped = false;
    float _normalJumpMultiplier = 3;
    float _fallMultiplier = 3.25f;
    bool _jumpInAir = false;
    float _jumpInAirTime = 0.189f;
    float _jumpInAirCurTime = 0;
    bool _afterFall = false;
    float _jumpAfterFallTime = 0.14f;
    float _jumpAfterFallCurTime = 0;
    float _accelTime = 0.1f;
    float _decelTime = 0.034f;
    AnimationCurve _accelCurve, _decelCurve;  // no keys: none
    float _speedValue = 0;
    float _speedMultiplier = 0;
    float _moveInput = 0;
    Vec2 _velocity{0, 0};
    Ref<Rigidbody2D> _rigidbody;
    Ref<PlayerSound> _sound;
    Ref<PlayerGroundCheck> _groundCheck;

private:
    bool _jumpPressedLastFrame = false;
    long _jumpRequestFrame = -1;
};

}  // namespace vx
