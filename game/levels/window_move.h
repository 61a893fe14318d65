#pragma once
// A window inside the game that the player drags about.
#include "engine/core/engine.h"

namespace vx {

class WindowMove : public Component {
public:
    void OnMouseDown() override;
    void Update() override;

    template <class V> void fields(V&) {}

private:
    Vec3 d{0, 0, 0};
    bool onMD = false;
};

}  // namespace vx
