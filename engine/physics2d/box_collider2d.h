#pragma once
#include "engine/physics2d/collider2d.h"

namespace vx {

// A box of `size` around `offset`, its corners rounded out by `edgeRadius`.
class BoxCollider2D : public Collider2D {
public:
    Vec2 size() const { return size_; }
    void setSize(Vec2 s) { setShape(size_, s); }
    float edgeRadius() const { return edgeRadius_; }
    void setEdgeRadius(float r) { setShape(edgeRadius_, r); }

    template <class V> void fields(V& v) {
        Collider2D::fields(v);
        v("size", size_);
        v("edgeRadius", edgeRadius_);
    }
    void buildShapes(ShapeSink& sink) const override;

private:
    Vec2 size_{1, 1};
    float edgeRadius_ = 0;
};

}  // namespace vx
