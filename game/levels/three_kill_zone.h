#pragma once
// The death zone of the first-person levels: back to the start point, or the level
// again. No death is counted.
#include "engine/core/engine.h"

namespace vx {

class ThreeKillZone : public Component {
public:
    bool ChangePos = false;
    Ref<GameObject> Player;

    void Start() override;
    // The 3D trigger calls this on entry once the 3D physics are in.
    void entered(GameObject& other);

    template <class V> void fields(V& v) {
        v("ChangePos", ChangePos);
        v("Player", Player);
    }

private:
    Vec3 startPos_{0};
};

}  // namespace vx
