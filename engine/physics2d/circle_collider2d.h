#pragma once
#include "engine/physics2d/collider2d.h"

namespace vx {

// A circle around `offset`; on a scaled object the larger of the x and y scales applies.
class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void setRadius(float r) { setShape(radius_, r); }

    template <class V> void fields(V& v) {
        Collider2D::fields(v);
        v("radius", radius_);
    }
    void buildShapes(ShapeSink& sink) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace vx
