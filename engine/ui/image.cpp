/*
 * Draws an image in one of three ways: a plain rectangle when there is no sprite or texture, a
 * simple, sliced or tiled sprite, or a filled part of one. Each way passes through drawOutlined,
 * so outline copies come before the image itself.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/io/register.h"
#include "engine/render/sprite.h"
#include "engine/render/ui_draw.h"
#include "engine/ui/rect_transform.h"

namespace vx {

VX_COMPONENT(Image)

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!sprite || !rt) return;
    // With both anchors at one point, sizeDelta alone gives the size.
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = {sprite->rect.width, sprite->rect.height};
}

namespace {
Rect fitted(Rect r, const Sprite& s) {
    if (s.rect.width <= 0 || s.rect.height <= 0) return r;
    // The smaller ratio fits both sides: a 50 x 50 sprite in a 200 x 100 box gets k = 2 and is
    // drawn 100 x 100, starting 50 in from the left.
    const float k = std::min(r.width / s.rect.width, r.height / s.rect.height);
    const float w = s.rect.width * k, h = s.rect.height * k;
    return {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
}
}  // namespace

void Image::draw(UiDrawList& ui, Rect rect, const Mat4&) const {
    const Material* m = drawMaterial();
    if (!sprite || !sprite->texture) {
        drawOutlined(rect, [&](Rect r, Color c) { ui.rect(r, c, m); });
        return;
    }
    if (type != ImageType::Filled) {
        const auto mode = type == ImageType::Sliced ? SpriteDrawMode::Sliced
                        : type == ImageType::Tiled  ? SpriteDrawMode::Tiled
                                                    : SpriteDrawMode::Simple;
        const bool keepAspect = preserveAspect && type == ImageType::Simple;
        // The outline's shifted copies are built afresh; the image itself comes from its cache.
        drawOutlined(rect, [&](Rect r, Color c) { ui.image(r, *sprite, c, m, mode, keepAspect, r == rect ? &quads_ : nullptr); });
        return;
    }
    // Filled: the drawn part of the rectangle shows the same part of the sprite.
    const float f = clamp01(fillAmount);
    if (f <= 0) return;
    Rect r = preserveAspect ? fitted(rect, *sprite) : rect;
    Rect uv = sprite->uv();
    const bool fromEnd = fillOrigin == 1;
    if (fillMethod == FillMethod::Horizontal) {
        // The start moves before the width shrinks, since it needs the full width: at f = 0.25 a
        // 100 wide box starts at 75 and is 25 wide.
        if (fromEnd) r.x += r.width * (1 - f), uv.x += uv.width * (1 - f);
        r.width *= f, uv.width *= f;
    } else {
        if (fromEnd) r.y += r.height * (1 - f), uv.y += uv.height * (1 - f);
        r.height *= f, uv.height *= f;
    }
    drawOutlined(r, [&](Rect at, Color c) { ui.texture(at, *sprite->texture, uv, c, m); });
}

}  // namespace vx
