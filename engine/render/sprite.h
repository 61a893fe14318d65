#pragma once
// A sprite: a rectangle of a texture with a pivot and a scale in pixels per unit.
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace vx {

class Sprite {
public:
    // `rect` in texture pixels (clamped to the texture), `pivot` as a fraction of the
    // rect (0.5, 0.5 is the centre), `border` for 9-slicing in pixels (left, bottom, right, top).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vec2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.f, Vec4 border = Vec4(0));
    // A PNG under the assets folder ("Sprites/door", ".png" optional) as one sprite.
    // Import settings come from "<name>.sprite.json" beside it when present:
    //   {"pixelsPerUnit": 32, "pivot": [0.5, 0], "border": [4, 4, 4, 4], "filterMode": "Point"}
    // Defaults: 100 pixels per unit, centred pivot, no border, bilinear filtering.
    static std::shared_ptr<Sprite> Load(const std::string& path);

    std::string name;
    std::shared_ptr<Texture2D> texture;
    Rect rect;
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.f;
    Vec4 border{0};

    // Size in world units.
    Vec2 size() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
    // The rect in normalised texture coordinates.
    Rect uv() const;
};

}  // namespace vx
