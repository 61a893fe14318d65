#pragma once
// A player with one extra jump in the air until the next landing.
#include "game/player/player_movement.h"

namespace vx {

enum class JumpState { NotJumped = 0, Jumped = 1, DoubleJumped = 2 };

class PlayerDoubleJump : public PlayerMovement {
public:
    void Awake() override;
    void Jump() override;
    void Grounded() override;
    JumpState jumpState() const { return _jumpState; }

    template <class V> void fields(V& v) { PlayerMovement::fields(v); }

protected:
    JumpState _jumpState = JumpState::NotJumped;
};

}  // namespace vx
