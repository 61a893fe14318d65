#pragma once
// An OnScreenChar that jumps from its controls like the standard character, the
// harder the bigger it is.
#include "game/player/on_screen_char.h"

namespace vx {

class StrongBySize : public OnScreenChar {
public:
    static constexpr float kForcePerScale = 650;

    void Update() override;
    void Move(float move, bool crouch, bool jump) override;

    template <class V> void fields(V& v) { OnScreenChar::fields(v); }
};

}  // namespace vx
