#pragma once
// The endless fall: every time the player drops out of the room a body lands in the
// pit, the brick above sinks a little with a rattle of chains, and the player falls
// again from the start. It counts nothing.
#include <vector>

#include "engine/audio/clip.h"
#include "engine/core/engine.h"
#include "engine/core/prefab.h"

namespace vx {

class DeathCount : public Component {
public:
    Ref<GameObject> brick;
    Asset<Prefab> flesh;
    std::vector<Asset<AudioClip>> Chains;  // the first five rattle

    void Start() override;
    void Update() override;

    template <class V> void fields(V& v) {
        v("brick", brick);
        v("flesh", flesh);
        v("Chains", Chains);
    }

private:
    Vec2 pos_{0};
    Ref<GameObject> player_;
};

}  // namespace vx
