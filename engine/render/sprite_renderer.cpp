/*
 * Places a sprite around its pivot: localRect gives the rectangle in object space, bounds carries
 * it to the world, and draw passes it to the quad list once material and texture are set.
 */
#include "engine/render/sprite_renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/io/register.h"

namespace vx {

VX_COMPONENT(SpriteRenderer)

Rect SpriteRenderer::localRect() const {
    if (!sprite) return {};
    const Vec2 s = drawMode == SpriteDrawMode::Simple ? sprite->size() : size;
    // The pivot lands on the object's origin: a 2 x 4 sprite with pivot (0.5, 0) gives {-1, 0, 2,
    // 4}.
    return {-sprite->pivot.x * s.x, -sprite->pivot.y * s.y, s.x, s.y};
}

Bounds SpriteRenderer::bounds() const {
    const Rect r = localRect();
    return Bounds::transformed(transform().localToWorld(), {r.x, r.y, 0}, {r.x + r.width, r.y + r.height, 0});
}

void SpriteRenderer::draw(QuadList& out) const {
    if (!sprite || !sprite->texture) return;
    Mat4 m = transform().localToWorld();
    // Mirroring about the pivot, which is the object's origin.
    if (flipX || flipY) m = glm::scale(m, Vec3(flipX ? -1 : 1, flipY ? -1 : 1, 1));
    out.setState(&drawMaterial(), sprite->texture.get());
    out.sprite(m, *sprite, localRect(), drawMode, 1.f / sprite->pixelsPerUnit, packColor(color), &quads_);
}

}  // namespace vx
