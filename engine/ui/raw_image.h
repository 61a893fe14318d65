#pragma once
// A texture, or a region of it, over the element's rectangle.
#include "engine/ui/graphic.h"

namespace vx {

class Texture2D;

class RawImage : public Graphic {
public:
    Asset<Texture2D> texture;
    Rect uvRect{0, 0, 1, 1};

    template <class V> void fields(V& v) {
        graphicFields(v);
        v("texture", texture);
        v("uvRect", uvRect);
    }

    void draw(UiDrawList& ui, Rect rect, const Mat4& toScreen) const override;
};

}  // namespace vx
