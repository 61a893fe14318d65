#include "game/levels/pool_destroy_timer.h"

#include "engine/core/log.h"
#include "engine/io/register.h"
#include "game/levels/scene_pool.h"

namespace vx {

void PoolDestroyTimer::Awake() { _objectPool = FindObjectOfType<ScenePool>(); }

// The wait runs on the object, so going back to the pool (deactivation) ends it:
// a later take starts a fresh one and no earlier wait can cut that take short.
void PoolDestroyTimer::OnEnable() { StartCoroutine(giveBack()); }

Seq PoolDestroyTimer::giveBack() {
    co_await wait(_destroyTime);
    if (_objectPool && _objectPool->Return(gameObject)) co_return;
    // Not a pool's copy (placed in the scene, or the pool is gone): removed as a
    // destroy timer would, rather than slipped in among the copies.
    Log::warning("PoolDestroyTimer: " + gameObject->name + " is not from the level's pool; destroyed instead");
    Destroy(gameObject);
}

VX_COMPONENT(PoolDestroyTimer)

}  // namespace vx
