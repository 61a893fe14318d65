#pragma once
// Spins about its own z axis.
#include "engine/core/engine.h"

namespace vx {

class Rotate : public Component {
public:
    float Speed = 0;  // degrees per frame at 60 frames a second
    template <class V> void fields(V& v) { v("Speed", Speed); }
    void Update() override;
};

}  // namespace vx
