#pragma once
// Drifts along its own axes at a steady speed while the game runs.
#include "engine/core/engine.h"

namespace vx {

class Move : public Component {
public:
    float SpeedX = 0, SpeedY = 0;  // units per second
    template <class V> void fields(V& v) {
        v("SpeedX", SpeedX);
        v("SpeedY", SpeedY);
    }
    void Update() override;
};

}  // namespace vx
