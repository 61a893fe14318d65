#pragma once
#include "engine/core/engine.h"

namespace vx {

// Puts its object's audio source at the player's saved "volume".
class Helper : public Component {
public:
    void Start() override;
};

}  // namespace vx
