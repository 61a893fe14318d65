/*
 * ChangePos selects the outcome of entering: when set, Player returns to the position recorded by
 * Start; otherwise the level restarts.
 */
#include "game/levels/three_kill_zone.h"

#include "engine/io/register.h"
#include "game/levels/restart.h"

namespace vx {

void ThreeKillZone::Start() {
    if (!ChangePos) return;
    if (!Player) Player = GameObject::FindWithTag("Player");
    if (Player) startPos_ = Player->transform.position();
}

// What gets moved is Player, not the object that entered; both tests must pass first.
void ThreeKillZone::entered(GameObject& other) {
    if (!other.CompareTag("Player")) return;
    if (!ChangePos) restartLevel();
    else if (Player) Player->transform.setPosition(startPos_);
}

VX_COMPONENT(ThreeKillZone)

}  // namespace vx
