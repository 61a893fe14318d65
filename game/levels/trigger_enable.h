#pragma once
// Shows `Object` when the player walks into it.
#include "engine/core/engine.h"

namespace vx {

class TriggerEnable : public Component {
public:
    Ref<GameObject> Object;
    template <class V> void fields(V& v) { v("Object", Object); }
    void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace vx
