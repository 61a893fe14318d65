#pragma once
// Removes its object after a random time.
#include "engine/core/engine.h"

namespace vx {

class DestroyTimer : public Component {
public:
    float MinTime = 0, MaxTime = 0;
    template <class V> void fields(V& v) {
        v("MinTime", MinTime);
        v("MaxTime", MaxTime);
    }
    void Start() override;
};

}  // namespace vx
