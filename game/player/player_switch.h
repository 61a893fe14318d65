#pragma once
// A player whose every jump switches the level between its two dimensions.
#include "game/player/dimension.h"
#include "game/player/player_movement.h"

namespace vx {

class PlayerSwitch : public PlayerMovement {
public:
    void Awake() override;

    template <class V> void fields(V& v) { PlayerMovement::fields(v); }

protected:
    void InvokeJump() override;

    Ref<Dimension> _dimension;
};

}  // namespace vx
