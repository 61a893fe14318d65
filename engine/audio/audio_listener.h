#pragma once
// The ears of the scene, usually on the camera. Sources placed in the world are
// heard from its position; filters on its object work on the whole mix.
#include <vector>

#include "engine/core/object.h"

namespace vx {

class AudioListener : public Component {
public:
    ~AudioListener() override;
    void OnEnable() override;
    void OnDisable() override;
    // The enabled listeners on active objects, in the order they were enabled.
    static const std::vector<AudioListener*>& enabled();
};

}  // namespace vx
