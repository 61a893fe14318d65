/*
 * Schedules the object's destruction once, after a delay drawn between MinTime and MaxTime.
 */
#include "game/levels/destroy_timer.h"

#include "engine/io/register.h"

namespace vx {

void DestroyTimer::Start() {
    Invoke([this] { Destroy(gameObject); }, Engine::current().random.range(MinTime, MaxTime));
}

VX_COMPONENT(DestroyTimer)

}  // namespace vx
