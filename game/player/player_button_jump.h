#pragma once
// A controller that never jumps itself: the movement's own input or a level's
// buttons make the jumps.
#include "game/player/player_controller.h"

namespace vx {

class PlayerButtonJump : public PlayerController {
public:
    void Jump() override {}

    template <class V> void fields(V& v) { PlayerController::fields(v); }
};

}  // namespace vx
