#pragma once
#include <memory>

#include "engine/core/engine.h"

namespace vx {

class Sprite;

// One language's picture.
struct LocalImage {
    std::string Language;
    std::shared_ptr<Sprite> Img;
    template <class V> void fields(V& v) {
        v("Language", Language);
        v("Img", Img);
    }
};

// Swaps in the current language's picture, once, as the scene starts.
class LocalizedImage : public Component {
public:
    enum class ImageType { ImageRender = 0, SpriteRender = 1 };  // an interface image, a sprite in the level

    std::vector<LocalImage> Imgs;
    ImageType Type = ImageType::ImageRender;
    bool Resize = false;  // interface images: take the picture's own pixel size
    template <class V> void fields(V& v) {
        v("Imgs", Imgs);
        v("Type", Type);
        v("Resize", Resize);
    }
    void Start() override;
};

inline std::vector<const char*> enumNames(LocalizedImage::ImageType) { return {"ImageRender", "SpriteRender"}; }

}  // namespace vx
