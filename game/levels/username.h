#pragma once
// Thanks the player by the name they logged in with. The name is only shown.
#include "engine/core/engine.h"

namespace vx {

class Username : public Component {
public:
    void Start() override;
    template <class V> void fields(V&) {}
};

}  // namespace vx
