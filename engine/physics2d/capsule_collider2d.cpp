#include "engine/physics2d/capsule_collider2d.h"

#include <algorithm>

#include "engine/io/register.h"

namespace vx {

void CapsuleCollider2D::buildShapes(ShapeSink& sink) const {
    Vec2 size = glm::abs(size_ * sink.scale);
    Vec2 center = offset() * sink.scale;
    bool vertical = direction_ == CapsuleDirection2D::Vertical;
    float r = (vertical ? size.x : size.y) * 0.5f;
    float half = std::max(0.f, (vertical ? size.y : size.x) * 0.5f - r);
    if (half <= 0) {
        sink.circle(center, r);
        return;
    }
    Vec2 axis = vertical ? Vec2(0, 1) : Vec2(1, 0);
    sink.circle(center + axis * half, r);
    sink.circle(center - axis * half, r);
    // The middle's skin ends flush with the round ends, leaving no ledge to catch on.
    float side = std::max(r - ShapeSink::kSkin, 0.f);
    sink.box(center, vertical ? Vec2(side, half) : Vec2(half, side), 0);
}

VX_COMPONENT(CapsuleCollider2D)

}  // namespace vx
