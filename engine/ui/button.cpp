/*
 * Sends left clicks and submit events through Press, so both meet the same IsInteractable check
 * before onClick runs.
 */
#include "engine/ui/button.h"

#include "engine/io/register.h"
#include "engine/ui/graphic.h"

namespace vx {

VX_COMPONENT(Button)

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button == PointerButton::Left) Press();
}

void Button::OnSubmit(BaseEventData&) { Press(); }

}  // namespace vx
