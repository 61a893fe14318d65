#pragma once
// Screen-space drawing for the interface, drawn over every camera's picture.
//
// Coordinates are screen pixels with the origin at the bottom left (as the mouse).
// Fill the list any time in a frame before rendering (a System's frameUpdate is the
// place); the renderer draws it after the world and empties it after the frame.
// Commands draw in canvas sort order (lower first), then in the order they were given.
//
//   UiDrawList& ui = Engine::current().system<RenderSystem>()->ui();
//   ui.setSortOrder(canvas.sortOrder);
//   ui.image({10, 10, 200, 60}, *buttonSprite, Color::white(), nullptr, SpriteDrawMode::Sliced);
//   TextStyle st;  st.font = font;  st.size = 24;  st.alignment = TextAnchor::MiddleCenter;
//   ui.text({10, 10, 200, 60}, "Привет", st, Color::black());
//
// Materials and textures are borrowed: they must live until the frame is drawn.
// A null material draws with Material::defaultMaterial(); the theme material recolours
// white and black as it does for sprites.
#include <map>
#include <string>
#include <vector>

#include "engine/render/quad_list.h"
#include "engine/render/sprite.h"
#include "engine/render/text_layout.h"

namespace vx {

class Material;

class UiDrawList {
public:
    // Following commands belong to the canvas with this sort order (0 at first).
    void setSortOrder(int canvasSortOrder);
    // Following commands are transformed by `m` (pixels to pixels), e.g. an element's
    // rotation and scale about its pivot. Clipping stays axis-aligned on the screen.
    void setTransform(const Mat4& m) { transform_ = m; }
    void resetTransform() { transform_ = Mat4(1); }
    // Following commands are clipped to `r`, within any clip already pushed.
    void pushClip(Rect r);
    void popClip();

    // A plain rectangle.
    void rect(Rect r, Color c, const Material* m = nullptr);
    // A sprite over `r`: stretched, 9-sliced (by the sprite's border, in pixels) or
    // tiled (at the sprite's pixel size); `preserveAspect` fits it inside `r`, centred.
    void image(Rect r, const Sprite& s, Color c, const Material* m = nullptr,
               SpriteDrawMode mode = SpriteDrawMode::Simple, bool preserveAspect = false, SpriteQuadCache* cache = nullptr);
    // A region of a texture (normalised `uv`) over `r`.
    void texture(Rect r, const Texture2D& t, Rect uv, Color c, const Material* m = nullptr);
    // Text laid out in `r` by `style` (alignment, wrapping); an outline colour with
    // alpha above 0 draws an outline `outlineDistance` pixels wide behind it.
    void text(Rect r, const std::string& utf8, const TextStyle& style, Color c, const Material* m = nullptr,
              Color outlineColor = Color::clear(), float outlineDistance = 1.f);
    // Text laid out already (kept in a TextLayoutCache, say).
    void text(const TextLayout& layout, Color c, const Material* m = nullptr, Color outlineColor = Color::clear(),
              float outlineDistance = 1.f);

    // The text block's size for `style`, wrapped at `wrapWidth` (0: never).
    static Vec2 measureText(const std::string& utf8, const TextStyle& style, float wrapWidth = 0) {
        return vx::measureText(utf8, style, wrapWidth);
    }

    void clear();
    bool empty() const;
    // Canvases in draw order.
    const std::map<int, QuadList>& canvases() const { return canvases_; }

private:
    QuadList& current();
    void applyClip(QuadList& q);

    std::map<int, QuadList> canvases_;
    int order_ = 0;
    Mat4 transform_{1};
    std::vector<Rect> clips_;
};

}  // namespace vx
