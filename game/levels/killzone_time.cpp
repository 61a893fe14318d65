/*
 * Goes by the tag of whatever enters. A destroyed clone is also reported to the TimeTravel on
 * `btn`, so that its count follows; without `btn` the clone just vanishes.
 */
#include "game/levels/killzone_time.h"

#include "engine/io/register.h"
#include "engine/physics2d/collider2d.h"
#include "game/levels/restart.h"
#include "game/levels/time_travel.h"

namespace vx {

void KillzoneTime::OnTriggerEnter2D(Collider2D& other) {
    GameObject* g = other.gameObject;
    if (g->CompareTag("Player")) {
        restartLevel();
    } else if (g->CompareTag("Clone")) {
        Object::Destroy(g);
        if (auto* machine = btn ? btn->GetComponent<TimeTravel>() : nullptr) machine->Decrease();
    }
}

VX_COMPONENT(KillzoneTime)

}  // namespace vx
