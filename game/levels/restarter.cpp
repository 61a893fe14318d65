/*
 * Reloads the level through restartLevel when an object tagged "Player" enters, leaving "reloads"
 * as it was.
 */
#include "game/levels/restarter.h"

#include "engine/io/register.h"
#include "engine/physics2d/collider2d.h"
#include "game/levels/restart.h"

namespace vx {

void Restarter::OnTriggerEnter2D(Collider2D& other) {
    if (other.gameObject->CompareTag("Player")) restartLevel();
}

VX_COMPONENT(Restarter)

}  // namespace vx
