#pragma once
// Once seen and then out of every camera's sight, removes `Object`.
#include "engine/core/engine.h"

namespace vx {

class InvisibleDestroy : public Component {
public:
    Ref<GameObject> Object;
    template <class V> void fields(V& v) { v("Object", Object); }
    void OnBecameVisible() override { Seen = true; }
    void OnBecameInvisible() override;

private:
    bool Seen = false;
};

}  // namespace vx
