#pragma once
// One frame's 2D geometry: quads in batches that share a material, a texture and a
// clip rectangle. Consecutive quads of the same state are one draw call.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace vx {

class Material;
class Sprite;
class Texture2D;
struct TextLayout;

struct Vertex {
    Vec3 pos;
    Vec2 uv;
    uint32_t color;  // RGBA8, red in the low byte
};

uint32_t packColor(Color c);

struct QuadBatch {
    const Material* material = nullptr;
    const Texture2D* texture = nullptr;  // null: plain white
    uint32_t firstQuad = 0, quadCount = 0;
    bool clipped = false;
    Rect clip;  // pixels, when clipped
    bool repeat = false;  // the texture wraps around (a tiled sprite drawn as one quad)
};

enum class SpriteDrawMode { Simple, Sliced, Tiled };
inline std::vector<const char*> enumNames(SpriteDrawMode) { return {"Simple", "Sliced", "Tiled"}; }

// The quads of a sliced or tiled sprite, kept from frame to frame while everything
// they are made of stays the same: a tiled floor of hundreds of quads that never
// moves is built once.
class SpriteQuadCache {
private:
    friend class QuadList;
    struct Key {
        Mat4 m{0};
        const Texture2D* texture = nullptr;
        Rect spriteRect, r;
        Vec4 border{0};
        Vec2 textureSize{0};
        SpriteDrawMode mode = SpriteDrawMode::Simple;
        bool wraps = false;
        float unitsPerPixel = 0;
        uint32_t color = 0;
        bool operator==(const Key&) const = default;
    };
    Key key_;
    bool valid_ = false;
    std::vector<Vertex> vertices_;
};

class QuadList {
public:
    void clear() {
        vertices.clear();
        batches.clear();
        counted_ = 0;
        open_ = false;
    }
    void setState(const Material* m, const Texture2D* t);
    void setClip(bool clipped, Rect clip);
    // Whether the texture wraps around for the quads that follow (see `sprite`).
    void setRepeat(bool on);
    // Corners counter-clockwise from the bottom left; uv likewise.
    void quad(const Vec3 (&p)[4], const Vec2 (&uv)[4], uint32_t color);
    void quad(const Vec3 (&p)[4], const Vec2 (&uv)[4], const uint32_t (&colors)[4]);
    // An axis-aligned rectangle of `m`'s plane with a rectangle of texture.
    void rect(const Mat4& m, Rect r, Rect uv, uint32_t color, float z = 0);

    // A sprite over `r` (in the units of `m`): stretched, 9-sliced or tiled. `unitsPerPixel`
    // turns the sprite's pixel borders and tile size into those units. A tiled sprite of
    // a whole pixel-art texture (point filtered) whose texels each cover a whole number
    // of screen pixels, upright, is one quad over which the texture wraps around: the
    // same pixels as a quad a tile, with far fewer edges for the rasteriser; its quad is
    // a batch of its own. (Smaller or at other scales, a texel edge may fall on a pixel's
    // centre, where the two ways of drawing could pick different texels.)
    // With a cache, sliced and tiled quads are taken from it while they still fit.
    void sprite(const Mat4& m, const Sprite& s, Rect r, SpriteDrawMode mode, float unitsPerPixel, uint32_t color,
                SpriteQuadCache* cache = nullptr);

    // Laid-out text (in the units of `m`) with `material`. An outline colour with alpha
    // above 0 draws four copies shifted by `outlineDistance` diagonally behind it.
    void text(const Mat4& m, const TextLayout& layout, const Material* material, Color color,
              Color outlineColor = Color::clear(), float outlineDistance = 1.f);

    // Room for up to `n` quads of the current state, written by the caller corner by
    // corner, then `commitQuads` with how many it used: many alike quads (particles)
    // without a call per corner. A list that only counts gives no room (null): the
    // caller just commits how many it would have written.
    Vertex* reserveQuads(size_t n);
    void commitQuads(size_t used);

    size_t quadCount() const { return vertices.size() / 4 + counted_; }
    std::vector<Vertex> vertices;
    std::vector<QuadBatch> batches;
    // Set by the null renderer, which draws nothing: cached sprite quads and quads
    // written through reserveQuads are counted, not copied into the list.
    bool countOnly = false;
    // What the camera sees, a box in world units: quads wholly outside it need not be
    // written. Unbounded unless a camera set it.
    Vec3 viewMin{-INFINITY}, viewMax{INFINITY};
    // Screen pixels a world unit for the camera drawing the list, when it is
    // orthographic; 0 when not known (tiled sprites are then a quad a tile).
    float pixelsPerUnit = 0;

private:
    void openBatch(size_t firstQuad);
    void spriteQuads(const Mat4& m, const Sprite& s, Rect r, SpriteDrawMode mode, float unitsPerPixel, uint32_t color);
    bool wraps(const Mat4& m, const Sprite& s, SpriteDrawMode mode, float unitsPerPixel) const;

    const Material* material_ = nullptr;
    const Texture2D* texture_ = nullptr;
    bool clipped_ = false;
    Rect clip_;
    bool repeat_ = false;
    bool open_ = false;
    size_t counted_ = 0;  // quads counted but not written (countOnly)
    size_t reservedFrom_ = 0;
};

}  // namespace vx
