#pragma once
// A sprite (or a plain rectangle without one) over the element's rectangle.
#include "engine/render/quad_list.h"
#include "engine/ui/graphic.h"

namespace vx {

class Sprite;

enum class ImageType { Simple, Sliced, Tiled, Filled };
inline std::vector<const char*> enumNames(ImageType) { return {"Simple", "Sliced", "Tiled", "Filled"}; }
enum class FillMethod { Horizontal, Vertical };
inline std::vector<const char*> enumNames(FillMethod) { return {"Horizontal", "Vertical"}; }

class Image : public Graphic {
public:
    Asset<Sprite> sprite;
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;  // simple and filled: fit inside, centred
    // Filled: the part drawn, from the left (bottom) or, with fillOrigin 1, the right (top).
    float fillAmount = 1;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;

    template <class V> void fields(V& v) {
        graphicFields(v);
        v("sprite", sprite);
        v("imageType", type);  // "type" in scene data names the component
        v("preserveAspect", preserveAspect);
        v("fillAmount", fillAmount);
        v("fillMethod", fillMethod);
        v("fillOrigin", fillOrigin);
    }

    // Sizes the element to the sprite's pixels.
    void SetNativeSize();
    void draw(UiDrawList& ui, Rect rect, const Mat4& toScreen) const override;

private:
    mutable SpriteQuadCache quads_;
};

}  // namespace vx
