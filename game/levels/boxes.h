#pragma once
// A falling box the player steers with the arrows, a unit a press.
#include "engine/core/engine.h"

namespace vx {

class Boxes : public Component {
public:
    static constexpr float kFall = 0.035f;  // units per frame at 60 frames a second
    void Update() override;

private:
    float lastPush_ = 0;  // the on-screen arrows, as they were last frame
};

}  // namespace vx
