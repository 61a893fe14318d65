#pragma once
#include <vector>

#include "engine/physics2d/collider2d.h"

namespace vx {

// A closed outline through `points` (either winding, convex or not; it must not
// cross itself). Concave outlines and those of more than eight points are cut into
// triangles.
class PolygonCollider2D : public Collider2D {
public:
    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> p) { setShape(points_, std::move(p)); }

    template <class V> void fields(V& v) {
        Collider2D::fields(v);
        v("points", points_);
    }
    void buildShapes(ShapeSink& sink) const override;

private:
    std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace vx
