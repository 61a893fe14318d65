#pragma once
// Moves the player's progress on to level 25, never back.
#include "engine/core/engine.h"

namespace vx {

class VK : public Component {
public:
    void Start() override;
    template <class V> void fields(V&) {}
};

}  // namespace vx
