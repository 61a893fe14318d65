#pragma once
// A camera that eases after the player.
#include "engine/core/engine.h"

namespace vx {

class SimpleCameraFollow : public Component {
public:
    Vec3 offset{0, 0, -10};
    float smoothSpeed = 5;
    template <class V> void fields(V& v) {
        v("offset", offset);
        v("smoothSpeed", smoothSpeed);
    }
    void Start() override;
    void LateUpdate() override;

private:
    Ref<GameObject> player;
};

}  // namespace vx
