#pragma once
// Mixes every playing source into the device once a frame, on real time: audio goes
// on while the time scale is 0.
#include <memory>
#include <vector>

#include "engine/audio/device.h"
#include "engine/audio/mixer.h"
#include "engine/core/engine.h"

namespace vx {

class AudioSystem : public System {
public:
    explicit AudioSystem(std::unique_ptr<AudioDevice> device);
    AudioDevice& device() { return *device_; }
    void frameUpdate() override;
    // While the application is suspended nothing is mixed and no source moves on.
    void applicationPause(bool paused) override;
    // How far behind the mix the listener is, in seconds, as the device said after
    // the last frame's mix (0 with no audio system).
    static double heardDelay() { return heardDelay_; }

private:
    std::unique_ptr<AudioDevice> device_;
    bool suspended_ = false;
    double owedFrames_ = 0;  // the part of a frame of sound not yet mixed
    std::vector<float> mix_, bus_;
    bool mixSilent_ = false;  // mix_ holds nothing but zeros
    std::vector<AudioEffect*> effects_;
    static inline double heardDelay_ = 0;
};

}  // namespace vx
