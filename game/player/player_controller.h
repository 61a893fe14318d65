#pragma once
// The standard player's input controller: passes the horizontal input and jump
// requests to the movement, drives the looks, and lets level scripts lock the player.
#include "engine/core/engine.h"
#include "game/player/player_animator.h"

namespace vx {

class PlayerMovement;

class PlayerController : public Component {
public:
    PlayerState playerState = PlayerState::Idle;
    bool freeze = false;      // ignore all input
    bool freezeJump = false;  // never jump

    void Awake() override;
    void Update() override;
    virtual void Jump();
    // The player is dead: only its transform stays.
    virtual void Death();

    float MoveInput() const { return _moveInput; }
    void setMoveInput(float v);
    int LookDirection() const { return _lookDirection; }
    void setLookDirection(int v);
    bool IsGrounded() const { return _isGrounded; }
    void setIsGrounded(bool grounded);

    template <class V> void fields(V& v) {
        v("freeze", freeze);
        v("freezeJump", freezeJump);
        v.method("Jump", &PlayerController::Jump);
        v.method("Death", &PlayerController::Death);
    }

protected:
    void showState();

    float _moveInput = 0;
    int _lookDirection = 1;
    bool _isGrounded = false;
    Ref<PlayerMovement> _movement;
    Ref<PlayerAnimator> _animator;

private:
    bool _jumpPressedLastFrame = false;
};

}  // namespace vx
