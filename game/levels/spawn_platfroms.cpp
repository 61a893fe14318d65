/*
 * Start schedules a repeating spawn, which places a copy at a random x and y within the bounds, or
 * does nothing while no platform is set.
 */
#include "game/levels/spawn_platfroms.h"

#include "engine/io/register.h"

namespace vx {

void SpawnPlatfroms::Start() { InvokeRepeating([this] { spawn(); }, 1, 0.5f); }

void SpawnPlatfroms::spawn() {
    if (!_platform) return;
    auto& r = Engine::current().random;
    Instantiate(*_platform, Vec3(r.range(minX, maxX), r.range(minY, maxY), 0));
}

VX_COMPONENT(SpawnPlatfroms)

}  // namespace vx
