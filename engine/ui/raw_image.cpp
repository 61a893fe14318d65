/*
 * Fills the element with a texture region, or a plain coloured rectangle when no texture is set,
 * as a callback given to drawOutlined.
 */
#include "engine/ui/raw_image.h"

#include "engine/io/register.h"
#include "engine/render/texture.h"
#include "engine/render/ui_draw.h"

namespace vx {

VX_COMPONENT(RawImage)

void RawImage::draw(UiDrawList& ui, Rect rect, const Mat4&) const {
    drawOutlined(rect, [&](Rect r, Color c) {
        if (texture) ui.texture(r, *texture, uvRect, c, drawMaterial());
        else ui.rect(r, c, drawMaterial());
    });
}

}  // namespace vx
