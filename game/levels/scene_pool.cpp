/*
 * Wraps an ObjectPool that exists only once Awake has found a template; without it Get gives null
 * and Return gives false.
 */
#include "game/levels/scene_pool.h"

#include "engine/core/log.h"
#include "engine/io/register.h"

namespace vx {

void ScenePool::Awake() {
    if (!prefab) {
        Log::warning("ScenePool on " + gameObject->name + ": no template; it hands out nothing");
        return;
    }
    pool_.emplace(*prefab);
    // A negative warmUp counts as zero.
    pool_->WarmUp(std::max(warmUp, 0));
}

GameObject* ScenePool::Get(Vec3 position) { return pool_ ? pool_->Get(position) : nullptr; }

bool ScenePool::Return(GameObject* g) { return pool_ && pool_->Return(g); }

VX_COMPONENT(ScenePool)

}  // namespace vx
