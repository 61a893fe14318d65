#pragma once
// A death zone that always sends the player back to a respawn point of the level.
#include "game/levels/death_zone.h"

namespace vx {

class KillZoneBehind : public DeathZone {
public:
    Ref<GameObject> _respawnPoint;

    void Start() override;

    template <class V> void fields(V& v) { v("_respawnPoint", _respawnPoint); }
};

}  // namespace vx
