#pragma once
// A doorway that puts the player at another x, keeping their height.
#include "engine/core/engine.h"

namespace vx {

class InvertPos : public Component {
public:
    int x = 0;
    template <class V> void fields(V& v) { v("x", x); }
    void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace vx
