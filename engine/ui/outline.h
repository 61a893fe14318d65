#pragma once
// Draws an element's copies in `effectColor` shifted by `effectDistance` (its own
// pixels) each way diagonally behind it: outlined text and images.
#include "engine/core/object.h"

namespace vx {

class Outline : public Component {
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vec2 effectDistance{1, -1};
    bool useGraphicAlpha = true;  // the copies fade with the element

    template <class V> void fields(V& v) {
        v("effectColor", effectColor);
        v("effectDistance", effectDistance);
        v("useGraphicAlpha", useGraphicAlpha);
    }

    // The copies' colour for an element drawn in `graphicColor`.
    Color colorFor(Color graphicColor) const {
        Color c = effectColor;
        if (useGraphicAlpha) c.a *= graphicColor.a;
        return c;
    }
};

}  // namespace vx
