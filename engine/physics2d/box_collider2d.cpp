/*
 * Describes one box from absolute size and scale, so mirrored objects keep positive extents while
 * the offset mirrors with them.
 */
#include "engine/physics2d/box_collider2d.h"

#include <algorithm>

#include "engine/io/register.h"

namespace vx {

void BoxCollider2D::buildShapes(ShapeSink& sink) const {
    Vec2 s = glm::abs(sink.scale);
    sink.box(offset() * sink.scale, glm::abs(size_) * s * 0.5f, edgeRadius_ * std::max(s.x, s.y));
}

VX_COMPONENT(BoxCollider2D)

}  // namespace vx
