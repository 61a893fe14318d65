#pragma once
// Lets pointers hit the graphics of its canvas: a canvas without an enabled one
// is drawn but never pressed, clicked or hovered.
#include "engine/core/object.h"

namespace vx {

class GraphicRaycaster : public Component {
public:
    template <class V> void fields(V&) {}
};

}  // namespace vx
