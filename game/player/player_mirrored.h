#pragma once
// A controller that also walks from the direction buttons of a level's touch set,
// and jumps on every frame the touch jump is held.
#include "game/player/player_controller.h"

namespace vx {

class PlayerMirrored : public PlayerController {
public:
    void Update() override;

    template <class V> void fields(V& v) { PlayerController::fields(v); }
};

}  // namespace vx
