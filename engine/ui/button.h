#pragma once
// A button: a click (or Return while it is selected) runs onClick.
#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace vx {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    UEvent<> onClick;
    // Escape presses it while it is on screen (a page's "Back").
    bool isCancel = false;

    template <class V> void fields(V& v) {
        selectableFields(v);
        v("onClick", onClick);
        v("isCancel", isCancel);
        v.method("Press", &Button::Press);
    }

    // Runs onClick when the button is interactable (enabled or not: a direct call).
    void Press();
    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;
};

}  // namespace vx
