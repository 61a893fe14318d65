/*
 * Draws world text by laying it out at a raster size and scaling the quads to the wanted em.
 * bounds, draw and sortTexture all go through layout(), so they share one cached layout until a
 * field that shapes it changes.
 */
#include "engine/render/text_mesh.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/io/register.h"

namespace vx {

VX_COMPONENT(TextMesh)

namespace {
int rasterSize(int fontSize) { return Font::clampSize(std::max(fontSize, 64)); }
}  // namespace

const TextLayout& TextMesh::layout() const {
    TextStyle s;
    // Resolved before the lookup, so the cache key owns the font that the layout points to and a
    // changed default font causes a new layout.
    s.font = font ? font : Font::defaultFont();
    s.size = rasterSize(fontSize);
    s.bold = bold;
    s.alignment = alignment;
    s.wrap = false;
    s.lineSpacing = lineSpacing;
    return layout_.get(text, s, {0, 0, 0, 0});
}

Mat4 TextMesh::glyphToWorld() const {
    // World units per raster pixel: fontSize 13 and characterSize 1 make 1.3 units, divided by 64
    // when that is the raster size.
    const float k = (float)std::max(fontSize, 1) * characterSize / 10.f / (float)rasterSize(fontSize);
    return glm::scale(transform().localToWorld(), Vec3(k, k, 1));
}

Bounds TextMesh::bounds() const {
    const TextLayout& l = layout();
    if (l.glyphs.empty()) return Bounds::transformed(transform().localToWorld(), Vec3(0), Vec3(0));
    Vec2 lo(INFINITY), hi(-INFINITY);
    for (const GlyphQuad& g : l.glyphs) {
        lo = glm::min(lo, Vec2(g.rect.x, g.rect.y));
        hi = glm::max(hi, Vec2(g.rect.x + g.rect.width, g.rect.y + g.rect.height));
    }
    const float o = outlineColor.a > 0 ? outlineWidth : 0;
    return Bounds::transformed(glyphToWorld(), Vec3(lo - o, 0), Vec3(hi + o, 0));
}

void TextMesh::draw(QuadList& out) const {
    // Converts the outline from font pixels to raster pixels, about 4.9 times wider for 13 drawn
    // at 64.
    const float k = (float)rasterSize(fontSize) / (float)Font::clampSize(std::max(fontSize, 1));
    out.text(glyphToWorld(), layout(), &drawMaterial(), color, outlineColor, outlineWidth * k);
}

const Texture2D* TextMesh::sortTexture() const {
    const TextLayout& l = layout();
    return l.glyphs.empty() ? nullptr : l.font->page(l.glyphs[0].page).get();
}

}  // namespace vx
