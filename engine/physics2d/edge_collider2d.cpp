/*
 * Turns n points into n - 1 separate edges in scaled object space; fewer than two points give no
 * shape at all.
 */
#include "engine/physics2d/edge_collider2d.h"

#include <algorithm>

#include "engine/io/register.h"

namespace vx {

void EdgeCollider2D::buildShapes(ShapeSink& sink) const {
    Vec2 s = glm::abs(sink.scale);
    float radius = edgeRadius_ * std::max(s.x, s.y);
    for (size_t i = 1; i < points_.size(); ++i)
        sink.edge((points_[i - 1] + offset()) * sink.scale, (points_[i] + offset()) * sink.scale, radius);
}

VX_COMPONENT(EdgeCollider2D)

}  // namespace vx
