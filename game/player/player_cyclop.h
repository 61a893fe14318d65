#pragma once
// The looks of the one-eyed player: its facing also turns the level's cyclops eye.
#include "game/player/cyclops.h"
#include "game/player/player_animator.h"

namespace vx {

class PlayerCyclop : public PlayerAnimator {
public:
    void Awake() override;
    void setLookDirection(float v) override;

    template <class V> void fields(V& v) { PlayerAnimator::fields(v); }

protected:
    Ref<Cyclops> _cyclops;
};

}  // namespace vx
