#pragma once
// A player that cannot walk: it moves sideways only while in the air.
#include "game/player/player_movement.h"

namespace vx {

class PlayerOnlyJump : public PlayerMovement {
public:
    template <class V> void fields(V& v) { PlayerMovement::fields(v); }

protected:
    void Move() override;
};

}  // namespace vx
