#pragma once
// Gives its object back to the level's pool a while after each time it is taken.
#include "engine/core/engine.h"

namespace vx {

class ScenePool;

class PoolDestroyTimer : public Component {
public:
    float _destroyTime = 5;  // seconds after each take
    template <class V> void fields(V& v) { v("_destroyTime", _destroyTime); }
    void Awake() override;
    void OnEnable() override;

private:
    Seq giveBack();
    Ref<ScenePool> _objectPool;
};

}  // namespace vx
