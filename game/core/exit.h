#pragma once
#include "engine/core/engine.h"

namespace vx {

// Quits the game (a button's binding).
class Exit : public Component {
public:
    template <class V> void fields(V& v) { v.method("Goodbye", &Exit::Goodbye); }
    void Goodbye();
};

}  // namespace vx
