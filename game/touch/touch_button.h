#pragma once
// An image button that opens a web link in the system's browser.
#include <string>

#include "engine/core/engine.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/event_data.h"
#include "engine/ui/image.h"

namespace vx {

class TouchButton : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    Ref<Image> image;
    Asset<Sprite> normalImage, pressedImage;
    std::string url;

    template <class V> void fields(V& v) {
        v("image", image);
        v("normalImage", normalImage);
        v("pressedImage", pressedImage);
        v("url", url);
    }

    // The platform hands on web addresses only (http and https), never through a shell.
    void OpenLink() const;

    void Awake() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

private:
    Ref<Button> button;
};

}  // namespace vx
