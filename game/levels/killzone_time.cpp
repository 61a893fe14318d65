#include "game/levels/killzone_time.h"

#include "engine/core/register.h"
#include "engine/physics2d/collider2d.h"
#include "game/levels/restart.h"

namespace vx {

void KillzoneTime::OnTriggerEnter2D(Collider2D& other) {
    GameObject* g = other.gameObject;
    if (g->CompareTag("Player")) {
        restartLevel();
    } else if (g->CompareTag("Clone")) {
        Object::Destroy(g);
        // btn's TimeTravel.Decrease() gives the clone back here once time travel is in.
    }
}

VX_COMPONENT(KillzoneTime)

}  // namespace vx
