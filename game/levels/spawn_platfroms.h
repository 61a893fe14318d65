#pragma once
// Drops copies of a platform at random places, two a second. The copies must see to
// their own end (a timer, or the wall that removes them).
#include "engine/core/engine.h"

namespace vx {

class SpawnPlatfroms : public Component {
public:
    Ref<GameObject> _platform;
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    template <class V> void fields(V& v) {
        v("_platform", _platform);
        v("minX", minX);
        v("maxX", maxX);
        v("minY", minY);
        v("maxY", maxY);
    }
    void Start() override;

private:
    void spawn();
};

}  // namespace vx
