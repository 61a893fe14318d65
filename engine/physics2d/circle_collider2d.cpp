/*
 * Describes one circle in scaled object space; a negative radius or mirrored scale still gives a
 * positive radius.
 */
#include "engine/physics2d/circle_collider2d.h"

#include <algorithm>

#include "engine/io/register.h"

namespace vx {

void CircleCollider2D::buildShapes(ShapeSink& sink) const {
    Vec2 s = glm::abs(sink.scale);
    sink.circle(offset() * sink.scale, std::fabs(radius_) * std::max(s.x, s.y));
}

VX_COMPONENT(CircleCollider2D)

}  // namespace vx
