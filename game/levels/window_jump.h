#pragma once
// The game window that will not sit still: every 0.3 s it jumps to a new place
// near the top-left corner of the screen. Our own window only.
#include "engine/core/engine.h"

namespace vx {

class WindowJump : public Component {
public:
    void Start() override;

    template <class V> void fields(V&) {}

private:
    Seq jump();
};

}  // namespace vx
