#pragma once
#include <vector>

#include "engine/physics2d/collider2d.h"

namespace vx {

// An open line through `points`, solid from both sides and `edgeRadius` thick on
// each; segments of no length are skipped.
class EdgeCollider2D : public Collider2D {
public:
    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> p) { setShape(points_, std::move(p)); }
    float edgeRadius() const { return edgeRadius_; }
    void setEdgeRadius(float r) { setShape(edgeRadius_, r); }

    template <class V> void fields(V& v) {
        Collider2D::fields(v);
        v("points", points_);
        v("edgeRadius", edgeRadius_);
    }
    void buildShapes(ShapeSink& sink) const override;

private:
    std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
    float edgeRadius_ = 0;
};

}  // namespace vx
