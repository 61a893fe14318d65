#pragma once
// Shows `obj` at the first key or button pressed.
#include "engine/core/engine.h"

namespace vx {

class EnableOnSpace : public Component {
public:
    Ref<GameObject> obj;
    template <class V> void fields(V& v) { v("obj", obj); }
    void Update() override;
};

}  // namespace vx
