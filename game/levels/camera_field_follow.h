#pragma once
// A camera that follows the player loosely (a dead zone in the middle) within bounds,
// so a level can be wider or taller than one screen.
#include "engine/core/engine.h"

namespace vx {

class CameraFieldFollow : public Component {
public:
    Ref<GameObject> player;
    float xMargin = 1, yMargin = 1, xSmooth = 8, ySmooth = 8;
    Vec2 minXAndY{0, 0}, maxXAndY{0, 0};
    template <class V> void fields(V& v) {
        v("player", player);
        v("xMargin", xMargin);
        v("yMargin", yMargin);
        v("xSmooth", xSmooth);
        v("ySmooth", ySmooth);
        v("minXAndY", minXAndY);
        v("maxXAndY", maxXAndY);
    }
    void Update() override;
};

}  // namespace vx
