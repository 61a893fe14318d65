#pragma once
// A lever of a combination lock: each flip lights or darkens its lamp, and the lock
// looks at all its levers after every flip.
#include <vector>

#include "game/devices/lever_base.h"

namespace vx {

class Lever : public LeverBase {
public:
    std::vector<Asset<Sprite>> Light;  // the lamp: [0] off, [1] on
    Ref<SpriteRenderer> Lamp;

    template <class V> void fields(V& v) {
        leverFields(v);
        v("Light", Light);
        v("Lamp", Lamp);
        v.method("Use", &Lever::Use);
    }

    void Start() override;
    void Update() override;
    void Use(bool activate);
};

}  // namespace vx
