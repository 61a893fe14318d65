#pragma once
// The on-screen movement buttons (left, right, jump) shared by every level. Players
// ask the one live manager, when there is one, beside the keyboard.
#include "engine/core/engine.h"

namespace vx {

class TouchControlsManager : public Component {
public:
    static inline TouchControlsManager* Instance = nullptr;

    // x: -1 … 1 from the left and right buttons.
    Vec2 GetMovementVector() const { return movement_; }
    // Whether the jump button is held now.
    bool GetJumpPressed() const { return jumpPressed_; }

protected:
    Vec2 movement_{0, 0};
    bool jumpPressed_ = false;
};

}  // namespace vx
