/*
 * Activates the linked object when a collider tagged Player enters the trigger, and never
 * deactivates it.
 */
#include "game/levels/trigger_enable.h"

#include "engine/io/register.h"
#include "engine/physics2d/collider2d.h"

namespace vx {

void TriggerEnable::OnTriggerEnter2D(Collider2D& other) {
    if (other.gameObject->CompareTag("Player") && Object) Object->SetActive(true);
}

VX_COMPONENT(TriggerEnable)

}  // namespace vx
