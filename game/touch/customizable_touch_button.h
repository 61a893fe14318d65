#pragma once
// One of the on-screen movement buttons: a pressable image whose only state is
// whether a finger is on it. Sliding off releases it; sliding back does not press it.
#include "engine/core/engine.h"
#include "engine/render/sprite.h"
#include "engine/ui/event_data.h"
#include "engine/ui/image.h"

namespace vx {

class CustomizableTouchButton : public Component,
                                public IPointerDownHandler,
                                public IPointerUpHandler,
                                public IPointerExitHandler {
public:
    Asset<Sprite> normalSprite, pressedSprite;

    template <class V> void fields(V& v) {
        v("normalSprite", normalSprite);
        v("pressedSprite", pressedSprite);
    }

    bool isPressed() const { return isPressed_; }
    // Heard by the manager, which passes the buttons on to the virtual axes.
    Event<> pressChanged;

    void ResetState();

    void Awake() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

private:
    void setPressed(bool on, const Asset<Sprite>& look);
    bool isPressed_ = false;
    Ref<Image> buttonImage;
};

}  // namespace vx
