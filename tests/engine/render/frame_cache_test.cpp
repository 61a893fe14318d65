// The frame caches: tiled and sliced quads and text layouts are kept while what they
// are made of stays the same, and made again as soon as any of it changes.
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/quad_list.h"
#include "engine/render/sprite.h"
#include "engine/render/text_layout.h"

using namespace vx;

namespace {

struct Case {
    const char* change;
    std::function<void(Mat4&, Sprite&, Rect&, uint32_t&)> apply;
};

std::vector<Vertex> draw(const Mat4& m, const Sprite& s, Rect r, SpriteDrawMode mode, uint32_t color,
                         SpriteQuadCache* cache) {
    QuadList q;
    q.pixelsPerUnit = 100;  // a texel a pixel: whole pixel-art textures wrap
    q.sprite(m, s, r, mode, 0.01f, color, cache);
    return q.vertices;
}

bool same(const std::vector<Vertex>& a, const std::vector<Vertex>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].pos != b[i].pos || a[i].uv != b[i].uv || a[i].color != b[i].color) return false;
    return true;
}

}  // namespace

TEST(SpriteQuadCache, GivesWhatAFreshBuildGivesAfterEveryKindOfChange) {
    const Case cases[] = {
        {"nothing", [](Mat4&, Sprite&, Rect&, uint32_t&) {}},
        {"the matrix", [](Mat4& m, Sprite&, Rect&, uint32_t&) { m[3].x += 0.5f; }},
        {"the drawn size", [](Mat4&, Sprite&, Rect& r, uint32_t&) { r.width += 0.7f; }},
        {"the colour", [](Mat4&, Sprite&, Rect&, uint32_t& c) { c = 0x800000ffu; }},
        {"the sprite's rect", [](Mat4&, Sprite& s, Rect&, uint32_t&) { s.rect = {0, 0, 16, 32}; }},
        {"the border", [](Mat4&, Sprite& s, Rect&, uint32_t&) { s.border = Vec4(2, 3, 4, 5); }},
        {"the texture", [](Mat4&, Sprite& s, Rect&, uint32_t&) { s.texture = std::make_shared<Texture2D>(64, 64); }},
        // A smoothed texture does not wrap: its tiles are a quad each again.
        {"the texture's filtering", [](Mat4&, Sprite& s, Rect&, uint32_t&) { s.texture->filterMode = FilterMode::Bilinear; }},
    };
    for (SpriteDrawMode mode : {SpriteDrawMode::Tiled, SpriteDrawMode::Sliced})
        for (const Case& c : cases) {
            auto s = Sprite::Create(std::make_shared<Texture2D>(32, 32), {0, 0, 32, 32}, {0.5f, 0.5f}, 100, Vec4(8));
            Mat4 m(1);
            Rect r{0, 0, 2.5f, 1.2f};
            uint32_t color = 0xffffffffu;
            SpriteQuadCache cache;
            draw(m, *s, r, mode, color, &cache);
            c.apply(m, *s, r, color);
            const auto cached = draw(m, *s, r, mode, color, &cache);
            EXPECT_FALSE(cached.empty()) << c.change;
            EXPECT_TRUE(same(cached, draw(m, *s, r, mode, color, nullptr))) << "after a change of " << c.change;
        }
}

TEST(SpriteQuadCache, CachedQuadsJoinTheBatchOfTheirState) {
    // Smoothed, so that the tiles are a quad each (a whole pixel-art texture would wrap).
    auto s = Sprite::Create(std::make_shared<Texture2D>(32, 32), {0, 0, 32, 32}, {0.5f, 0.5f}, 100, Vec4(0));
    s->texture->filterMode = FilterMode::Bilinear;
    SpriteQuadCache cache;
    for (int frame = 0; frame < 2; ++frame) {
        QuadList q;
        q.setState(nullptr, s->texture.get());
        q.rect(Mat4(1), {0, 0, 1, 1}, {0, 0, 1, 1}, 0xffffffffu);
        q.sprite(Mat4(1), *s, {0, 0, 1.6f, 0.32f}, SpriteDrawMode::Tiled, 0.01f, 0xffffffffu, &cache);
        ASSERT_EQ(q.batches.size(), 1u) << "frame " << frame;
        EXPECT_EQ(q.batches[0].quadCount, 1u + 5u) << "frame " << frame;  // 1.6 wide in tiles of 0.32
        EXPECT_EQ(q.quadCount(), 6u);
    }
}

// A tiled sprite of a whole pixel-art texture whose texels cover whole screen pixels:
// one quad over which the texture wraps, in a batch of its own, from the bottom left
// out to as many tiles as fit (cut-short ones too). Part of a texture, a smoothed
// one, texels of a pixel and a half, a turned sprite or a scale not known is still a
// quad a tile.
TEST(TiledSprite, AWholePixelArtTextureAtWholePixelsIsOneWrappedQuadInABatchOfItsOwn) {
    struct Case {
        const char* what;
        Rect spriteRect;
        FilterMode filter;
        float pixelsPerUnit;  // 100: a texel a pixel
        float turn;           // degrees
        size_t quads;
    } cases[] = {
        {"whole, pixel art, a texel a pixel", {0, 0, 32, 32}, FilterMode::Point, 100, 0, 1},
        {"whole, pixel art, a texel three pixels", {0, 0, 32, 32}, FilterMode::Point, 300, 0, 1},
        {"turned upside down", {0, 0, 32, 32}, FilterMode::Point, 200, 180, 1},
        {"a texel a pixel and a half", {0, 0, 32, 32}, FilterMode::Point, 150, 0, 5 * 3},
        {"a texel half a pixel", {0, 0, 32, 32}, FilterMode::Point, 50, 0, 5 * 3},
        {"turned a little", {0, 0, 32, 32}, FilterMode::Point, 100, 10, 5 * 3},
        {"the scale not known", {0, 0, 32, 32}, FilterMode::Point, 0, 0, 5 * 3},
        {"whole, smoothed", {0, 0, 32, 32}, FilterMode::Bilinear, 100, 0, 5 * 3},
        {"part of it", {0, 0, 16, 32}, FilterMode::Point, 100, 0, 10 * 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto t = std::make_shared<Texture2D>(32, 32);
        t->filterMode = c.filter;
        auto s = Sprite::Create(t, c.spriteRect, {0, 0}, 100);
        const Mat4 m = glm::rotate(Mat4(1), glm::radians(c.turn), Vec3(0, 0, 1));
        QuadList q;
        q.pixelsPerUnit = c.pixelsPerUnit;
        q.setState(nullptr, t.get());
        q.rect(Mat4(1), {0, 0, 1, 1}, {0, 0, 1, 1}, 0xffffffffu);
        q.sprite(m, *s, {0, 0, 1.5f, 0.7f}, SpriteDrawMode::Tiled, 0.01f, 0xffffffffu);
        q.sprite(Mat4(1), *s, {0, 0, 1, 1}, SpriteDrawMode::Simple, 0.01f, 0xffffffffu);
        ASSERT_EQ(q.quadCount(), 1 + c.quads + 1);
        const bool wrapped = c.quads == 1;
        ASSERT_EQ(q.batches.size(), wrapped ? 3u : 1u);
        if (!wrapped) continue;
        EXPECT_FALSE(q.batches[0].repeat);
        EXPECT_TRUE(q.batches[1].repeat);
        EXPECT_FALSE(q.batches[2].repeat);
        const Vertex* v = &q.vertices[4];
        EXPECT_EQ(v[0].uv, Vec2(0, 0));
        EXPECT_NEAR(v[2].uv.x, 1.5f / 0.32f, 1e-4f);
        EXPECT_NEAR(v[2].uv.y, 0.7f / 0.32f, 1e-4f);
        const Vec3 corner(m * Vec4(1.5f, 0.7f, 0, 1));
        EXPECT_NEAR(v[2].pos.x, corner.x, 1e-5f);
        EXPECT_NEAR(v[2].pos.y, corner.y, 1e-5f);
    }
}

TEST(TextLayoutCache, LaysOutAgainWhenTheTextTheStyleOrTheBoxChanges) {
    TextStyle style;
    style.size = 20;
    TextLayoutCache cache;
    auto fresh = [](const std::string& t, const TextStyle& st, Rect box) { return layoutText(t, st, box); };
    auto check = [&](const std::string& t, const TextStyle& st, Rect box, const char* what) {
        const TextLayout& kept = cache.get(t, st, box);
        const TextLayout made = fresh(t, st, box);
        ASSERT_EQ(kept.glyphs.size(), made.glyphs.size()) << what;
        for (size_t i = 0; i < made.glyphs.size(); ++i) EXPECT_EQ(kept.glyphs[i].rect, made.glyphs[i].rect) << what;
        EXPECT_EQ(kept.size, made.size) << what;
    };
    const Rect box{0, 0, 300, 100};
    check("Play", style, box, "first");
    check("Play", style, box, "unchanged");
    check("Settings", style, box, "new text");
    style.size = 34;
    check("Settings", style, box, "new size");
    style.alignment = TextAnchor::MiddleRight;
    check("Settings", style, box, "new alignment");
    check("Settings", style, {40, 10, 300, 100}, "moved box");
}
