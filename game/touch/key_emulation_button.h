#pragma once
// An on-screen image that holds a key down while it is pressed. The held keys are one
// set for the whole process: two buttons on one key share one entry.
#include <set>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/sprite.h"
#include "engine/ui/event_data.h"
#include "engine/ui/image.h"

namespace vx {

class KeyEmulationButton : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    Key keyToEmulate = Key::None;
    Asset<Sprite> normalSprite, pressedSprite;

    static inline std::set<Key> activeVirtualKeys;
    // Held through a button, or the real key held.
    static bool GetKey(Key key);
    // Only the real key goes down: a button never makes a key-down.
    static bool GetKeyDown(Key key);

    void Awake() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

    template <class V> void fields(V& v) {
        v("keyToEmulate", keyToEmulate);
        v("normalSprite", normalSprite);
        v("pressedSprite", pressedSprite);
    }

private:
    void show(const Asset<Sprite>& s);
    Ref<Image> buttonImage;
};

}  // namespace vx
