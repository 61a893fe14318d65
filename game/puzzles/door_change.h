#pragma once
// The first door of "Another door": pushed to the right far enough, it breaks and
// stays where it is, passable.
#include "engine/core/engine.h"

namespace vx {

class DoorChange : public Component {
public:
    void Update() override;

    template <class V> void fields(V&) {}
};

}  // namespace vx
