#pragma once
// The level's store of ready-made copies of one template: spawners take from it and
// props give their object back instead of destroying it.
#include <optional>

#include "engine/core/engine.h"
#include "engine/core/object_pool.h"

namespace vx {

class ScenePool : public Component {
public:
    Asset<Prefab> prefab;
    int warmUp = 0;  // copies made at load, so none is built mid-play
    template <class V> void fields(V& v) {
        v("prefab", prefab);
        v("warmUp", warmUp);
    }
    void Awake() override;
    // A copy at `position`, active; null when there is no template.
    GameObject* Get(Vec3 position);
    // False for an object this pool did not make: the caller decides what to do with it.
    bool Return(GameObject* g);

private:
    std::optional<ObjectPool> pool_;
};

}  // namespace vx
