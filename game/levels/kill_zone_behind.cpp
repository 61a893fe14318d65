/*
 * Fills in the inherited zone's fields at start: the position is the respawn point's, or the
 * player's own starting place when none is set.
 */
#include "game/levels/kill_zone_behind.h"

#include "engine/io/register.h"

namespace vx {

void KillZoneBehind::Start() {
    ChangePos = true;
    player_ = GameObject::FindWithTag("Player");
    if (_respawnPoint) pos_ = Vec2(_respawnPoint->transform.position());
    else if (player_) pos_ = Vec2(player_->transform.position());
}

VX_COMPONENT(KillZoneBehind)

}  // namespace vx
