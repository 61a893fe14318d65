#pragma once
// Draws a sprite at its object: tinted, mirrored, or stretched over a drawn size
// as 9 slices or tiles.
#include <memory>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace vx {

class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    bool flipX = false, flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vec2 size{1, 1};  // world units, for the sliced and tiled modes

    template <class V> void fields(V& v) {
        v("sprite", sprite);
        v("color", color);
        v("flipX", flipX);
        v("flipY", flipY);
        v("drawMode", drawMode);
        v("size", size);
        rendererFields(v);
    }

    Bounds bounds() const override;

private:
    Rect localRect() const;
    void draw(QuadList& out) const override;
    const Texture2D* sortTexture() const override { return sprite ? sprite->texture.get() : nullptr; }
    mutable SpriteQuadCache quads_;
};

}  // namespace vx
