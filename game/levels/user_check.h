#pragma once
// Once meant to play a song from the player's own disk. The game opens nothing
// outside itself, so all that is left is a line in the log.
#include "engine/core/engine.h"

namespace vx {

class UserCheck : public Component {
public:
    void Start() override;
    template <class V> void fields(V&) {}
};

}  // namespace vx
