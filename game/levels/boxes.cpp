#include "game/levels/boxes.h"

#include "engine/input/input.h"
#include "engine/io/register.h"
#include "game/levels/per_frame.h"
#include "game/touch/touch_controls_manager.h"

namespace vx {

void Boxes::Update() {
    if (Time::timeScale() != 1) return;
    transform().Translate({0, -kFall * tunedFrames(), 0});
    const Input& in = input();
    // On a phone the movement buttons are the arrows: a new press steers once.
    const float push = TouchControlsManager::current() ? TouchControlsManager::current()->GetMovementVector().x : 0;
    const bool right = in.GetKeyDown(Key::RightArrow) || (push > 0.5f && lastPush_ <= 0.5f);
    const bool left = in.GetKeyDown(Key::LeftArrow) || (push < -0.5f && lastPush_ >= -0.5f);
    lastPush_ = push;
    if (right) transform().Translate({1, 0, 0});
    if (left) transform().Translate({-1, 0, 0});
}

VX_COMPONENT(Boxes)

}  // namespace vx
