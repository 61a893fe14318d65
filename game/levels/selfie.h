#pragma once
// A screenshot opens the door: the Print Screen key flashes the screen, and the
// first flash opens the way.
#include "engine/core/engine.h"
#include "game/puzzles/door.h"

namespace vx {

class Selfie : public Component {
public:
    Ref<Door> door;
    Ref<GameObject> Fade;

    void Update() override;

    template <class V> void fields(V& v) {
        v("door", door);
        v("Fade", Fade);
    }

private:
    Seq flash();
    bool Used = false, Fading = false;
};

}  // namespace vx
