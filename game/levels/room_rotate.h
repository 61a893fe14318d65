#pragma once
// A room the player turns by holding the pointer on the left or the right half.
#include "engine/core/engine.h"

namespace vx {

class RoomRotate : public Component {
public:
    float rotSpeed = 250, damping = 10;
    template <class V> void fields(V& v) {
        v("rotSpeed", rotSpeed);
        v("damping", damping);
    }
    void OnEnable() override;
    void Update() override;

private:
    float desiredRot = 0;
};

}  // namespace vx
