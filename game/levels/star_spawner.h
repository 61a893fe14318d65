#pragma once
// A starry sky that twinkles, with a shooting star every few seconds.
#include "engine/core/engine.h"

namespace vx {

class StarSpawner : public Component {
public:
    std::vector<Ref<GameObject>> Stars;
    Ref<GameObject> FallingStar;  // with Move, and a "Sprite" child with Rotate
    template <class V> void fields(V& v) {
        v("Stars", Stars);
        v("FallingStar", FallingStar);
    }
    void Start() override;

private:
    Seq falling();
};

}  // namespace vx
