#pragma once
// Some props were tuned as amounts per displayed frame at 60 frames a second. They
// scale by the frame time instead, so a 30 Hz or a 144 Hz screen plays the same level.
#include "engine/core/engine.h"

namespace vx {

constexpr float kTunedFps = 60;

// How many 60 fps frames the last frame was worth.
inline float tunedFrames() { return Time::deltaTime() * kTunedFps; }

}  // namespace vx
