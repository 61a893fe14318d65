#pragma once
// A player that flips gravity instead of jumping, and hangs upside down after.
#include "game/player/player_movement.h"

namespace vx {

class PlayerVVV : public PlayerMovement {
public:
    void Awake() override;
    int gravityMultiplier() const { return _gravityMultiplier; }

    template <class V> void fields(V& v) { PlayerMovement::fields(v); }

protected:
    void InvokeJump() override;
    void GravityChange() override;

    int _gravityMultiplier = 1;
};

}  // namespace vx
