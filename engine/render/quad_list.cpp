/*
 * Turns sprites, rectangles and glyphs into corner vertices, grouping consecutive quads of one
 * state into batches. The setters record state and close the current batch when it differs; the
 * next quad opens a new one, so a state change with no quads after it costs no draw call. Sprites
 * and text come down to rect and then quad, while reserved room and cached sprite quads add many
 * at once. Batch positions count quads written and quads merely counted alike.
 */
#include "engine/render/quad_list.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/render/text_layout.h"

namespace vx {

uint32_t packColor(Color c) {
    // Adding 0.5 rounds to the nearest step, so 0.5 becomes 128; clamping first keeps a channel
    // from spilling into its neighbour's bits.
    auto b = [](float v) { return (uint32_t)(clamp01(v) * 255.f + 0.5f); };
    return b(c.r) | b(c.g) << 8 | b(c.b) << 16 | b(c.a) << 24;
}

void QuadList::setState(const Material* m, const Texture2D* t) {
    if (open_ && m == material_ && t == texture_) return;
    material_ = m;
    texture_ = t;
    open_ = false;
}

void QuadList::setClip(bool clipped, Rect clip) {
    // The rectangle is compared only when clipping is on, so a differing unused one does not split
    // the batch.
    if (open_ && clipped == clipped_ && (!clipped || clip == clip_)) return;
    clipped_ = clipped;
    clip_ = clip;
    open_ = false;
}

void QuadList::setRepeat(bool on) {
    if (open_ && on == repeat_) return;
    repeat_ = on;
    open_ = false;
}

void QuadList::quad(const Vec3 (&p)[4], const Vec2 (&uv)[4], uint32_t color) {
    const uint32_t c[4] = {color, color, color, color};
    quad(p, uv, c);
}

void QuadList::openBatch(size_t firstQuad) {
    // Material, texture, clip and repeat are copied into the batch here, so they must be set
    // before the first quad.
    if (open_) return;
    batches.push_back({material_, texture_, (uint32_t)firstQuad, 0, clipped_, clip_, repeat_});
    open_ = true;
}

void QuadList::quad(const Vec3 (&p)[4], const Vec2 (&uv)[4], const uint32_t (&colors)[4]) {
    openBatch(quadCount());
    for (int i = 0; i < 4; ++i) vertices.push_back({p[i], uv[i], colors[i]});
    ++batches.back().quadCount;
}

Vertex* QuadList::reserveQuads(size_t n) {
    // Noted even when only counting, as commitQuads works out the first quad from it. No other
    // quads may be added in between, and the returned pointer lasts only until the vertices grow
    // again.
    reservedFrom_ = vertices.size();
    if (countOnly) return nullptr;
    vertices.resize(reservedFrom_ + n * 4);
    return vertices.data() + reservedFrom_;
}

void QuadList::commitQuads(size_t used) {
    // Nothing used opens no batch: an empty batch would still be a draw call.
    const size_t first = reservedFrom_ / 4 + counted_;
    // Gives back the room that was reserved but not used.
    if (!countOnly) vertices.resize(reservedFrom_ + used * 4);
    if (used == 0) return;
    openBatch(first);
    if (countOnly) counted_ += used;
    batches.back().quadCount += (uint32_t)used;
}

void QuadList::rect(const Mat4& m, Rect r, Rect uv, uint32_t color, float z) {
    const Vec3 p[4] = {Vec3(m * Vec4(r.x, r.y, z, 1)), Vec3(m * Vec4(r.x + r.width, r.y, z, 1)),
                       Vec3(m * Vec4(r.x + r.width, r.y + r.height, z, 1)), Vec3(m * Vec4(r.x, r.y + r.height, z, 1))};
    const Vec2 t[4] = {{uv.x, uv.y}, {uv.x + uv.width, uv.y}, {uv.x + uv.width, uv.y + uv.height}, {uv.x, uv.y + uv.height}};
    quad(p, t, color);
}

namespace {
// Splits [a, b] at the borders `lo` and `hi` (both shrunk proportionally when they do
// not fit), giving the three spans and the matching texture spans.
void slice(float a, float b, float lo, float hi, float ta, float tb, float tlo, float thi, float (&pos)[4], float (&tex)[4]) {
    const float len = b - a;
    if (lo + hi > len && lo + hi > 0) {
        // With a length of 10 and borders of 8 and 12, k is 0.5 and they become 4 and 6, leaving
        // an empty middle. The texture spans are not shrunk, so the whole border is squeezed in.
        const float k = len / (lo + hi);
        lo *= k;
        hi *= k;
    }
    pos[0] = a, pos[1] = a + lo, pos[2] = b - hi, pos[3] = b;
    tex[0] = ta, tex[1] = ta + tlo, tex[2] = tb - thi, tex[3] = tb;
}
}  // namespace

bool QuadList::wraps(const Mat4& m, const Sprite& s, SpriteDrawMode mode, float unitsPerPixel) const {
    if (mode != SpriteDrawMode::Tiled || s.texture->filterMode != FilterMode::Point ||
        !(s.rect == Rect{0, 0, (float)s.texture->width(), (float)s.texture->height()}))
        return false;
    // Any rotation or shear in the plane rules out wrapping.
    if (std::abs(m[0][1]) > 1e-6f || std::abs(m[1][0]) > 1e-6f) return false;
    const auto whole = [](float texelPixels) {
        return texelPixels > 0.999f && std::abs(texelPixels - std::round(texelPixels)) < 1e-3f;
    };
    // Screen pixels per texel before the matrix's scale: 64 pixels a unit at 1/16 unit a texel
    // gives 4, which is whole. An unknown pixelsPerUnit of 0 fails the test, leaving a quad a
    // tile.
    const float k = pixelsPerUnit * unitsPerPixel;
    return whole(k * std::abs(m[0][0])) && whole(k * std::abs(m[1][1]));
}

// The caller sets the material and texture with setState first; only the repeat flag is set here.
void QuadList::sprite(const Mat4& m, const Sprite& s, Rect r, SpriteDrawMode mode, float unitsPerPixel, uint32_t color,
                      SpriteQuadCache* cache) {
    const bool wrap = wraps(m, s, mode, unitsPerPixel);
    setRepeat(wrap);
    // A simple sprite is a single quad, so it bypasses the cache.
    if (!cache || mode == SpriteDrawMode::Simple) {
        spriteQuads(m, s, r, mode, unitsPerPixel, color);
        return;
    }
    const SpriteQuadCache::Key key{m, s.texture.get(), s.rect, r, s.border,
                                   Vec2(s.texture->width(), s.texture->height()), mode, wrap, unitsPerPixel, color};
    // Every input that shapes the vertices is in the key, so a sprite that moves or changes colour
    // is rebuilt.
    if (!cache->valid_ || !(key == cache->key_)) {
        const size_t from = vertices.size();
        spriteQuads(m, s, r, mode, unitsPerPixel, color);
        cache->vertices_.assign(vertices.begin() + (ptrdiff_t)from, vertices.end());
        cache->key_ = key;
        cache->valid_ = true;
        // The quads had to be built to fill the cache. They now move from the vertices to the
        // count: 6 quads add 6 to counted_ and remove 24 vertices, leaving quadCount and the batch
        // as they were.
        if (countOnly) {
            counted_ += (vertices.size() - from) / 4;
            vertices.resize(from);
        }
        return;
    }
    // A sprite that produced no quads is cached as empty and must not open a batch.
    if (cache->vertices_.empty()) return;
    openBatch(quadCount());
    const size_t n = cache->vertices_.size() / 4;
    if (countOnly) counted_ += n;
    else vertices.insert(vertices.end(), cache->vertices_.begin(), cache->vertices_.end());
    batches.back().quadCount += (uint32_t)n;
}

void QuadList::spriteQuads(const Mat4& m, const Sprite& s, Rect r, SpriteDrawMode mode, float unitsPerPixel,
                           uint32_t color) {
    const Rect uv = s.uv();
    const float tw = (float)s.texture->width(), th = (float)s.texture->height();
    if (mode == SpriteDrawMode::Simple) {
        rect(m, r, uv, color);
        return;
    }
    if (mode == SpriteDrawMode::Sliced) {
        float xs[4], us[4], ys[4], vs[4];
        const Vec4 b = s.border;
        slice(r.x, r.x + r.width, b.x * unitsPerPixel, b.z * unitsPerPixel, uv.x, uv.x + uv.width, b.x / tw, b.z / tw, xs, us);
        slice(r.y, r.y + r.height, b.y * unitsPerPixel, b.w * unitsPerPixel, uv.y, uv.y + uv.height, b.y / th, b.w / th, ys, vs);
        // Spans without size are skipped, so a missing border or a squeezed-out middle adds no
        // quads.
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
                    rect(m, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                         {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, color);
        return;
    }
    // Tiled: whole tiles from the bottom left, the last row and column cut short.
    const float tileW = s.rect.width * unitsPerPixel, tileH = s.rect.height * unitsPerPixel;
    if (tileW <= 0 || tileH <= 0) return;
    // The small allowance keeps rounding from adding a sliver: 3.00001 tiles count as 3, while 2.5
    // still give 3.
    const int nx = (int)std::ceil(r.width / tileW - 1e-4f), ny = (int)std::ceil(r.height / tileH - 1e-4f);
    if (nx <= 0 || ny <= 0) return;
    // Tens of thousands of tiles is a drawn size typed wrong; drawing them would stall the frame.
    constexpr long kMaxTiles = 10000;
    if ((long)nx * ny > kMaxTiles) {
        // Shared by all sprites, so only the first oversized one is logged, not one every frame.
        static bool warned = false;
        if (!warned) Log::warning("Tiled sprite \"" + s.name + "\" would need " + std::to_string((long)nx * ny) +
                                  " tiles; not drawn");
        warned = true;
        return;
    }
    if (repeat_) {
        // The texture rectangle grows with the number of tiles: 2.5 tiles across give 2.5 times
        // uv.width, and the wrapping texture repeats.
        rect(m, r, {uv.x, uv.y, uv.width * r.width / tileW, uv.height * r.height / tileH}, color);
        return;
    }
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            // At 2.5 tiles across, the third is half a tile wide and takes half the texture's
            // width, so it is cut, not squashed.
            const float w = std::min(tileW, r.width - i * tileW), h = std::min(tileH, r.height - j * tileH);
            rect(m, {r.x + i * tileW, r.y + j * tileH, w, h}, {uv.x, uv.y, uv.width * w / tileW, uv.height * h / tileH}, color);
        }
}

void QuadList::text(const Mat4& m, const TextLayout& layout, const Material* material, Color color, Color outlineColor,
                    float outlineDistance) {
    if (!layout.font) return;
    auto pass = [&](Vec2 offset, uint32_t c) {
        for (const GlyphQuad& g : layout.glyphs) {
            // Glyphs may lie on different font pages; neighbours on the same page stay in one
            // batch.
            setState(material, layout.font->page(g.page).get());
            rect(m, {g.rect.x + offset.x, g.rect.y + offset.y, g.rect.width, g.rect.height}, g.uv, c);
        }
    };
    if (outlineColor.a > 0) {
        const float d = outlineDistance;
        const uint32_t c = packColor(outlineColor);
        // The outline copies go in before the text itself, so the text is drawn over them.
        for (Vec2 o : {Vec2(d, d), Vec2(d, -d), Vec2(-d, d), Vec2(-d, -d)}) pass(o, c);
    }
    pass({0, 0}, packColor(color));
}

}  // namespace vx
