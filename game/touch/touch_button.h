#pragma once
// An image button that opens a web link in the system's browser.
#include <functional>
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

    // Where a link goes once it has passed the check. The platform has no browser
    // to hand it to yet, so by default the request is only logged.
    static inline std::function<void(const std::string&)> openInBrowser;
    // Only web addresses leave the game: "http://" or "https://" and a rest without
    // spaces or control characters (a file path or a custom scheme is refused).
    static bool isWebAddress(const std::string& link);
    void OpenLink() const;

    void Awake() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

private:
    Ref<Button> button;
};

}  // namespace vx
