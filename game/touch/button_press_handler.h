#pragma once
// Passes a press and a release on an interface element to the designer's bindings.
#include "engine/core/engine.h"
#include "engine/ui/event_data.h"

namespace vx {

class ButtonPressHandler : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    UEvent<> onPointerDown, onPointerUp;

    template <class V> void fields(V& v) {
        v("onPointerDown", onPointerDown);
        v("onPointerUp", onPointerUp);
    }

    void OnPointerDown(PointerEventData&) override { onPointerDown.Invoke(); }
    void OnPointerUp(PointerEventData&) override { onPointerUp.Invoke(); }
};

}  // namespace vx
