/*
 * Turns pointer events into a pressed flag with a matching sprite and tells listeners when the
 * flag changes. Each change goes through setPressed, also when the button is disabled.
 */
#include "game/touch/customizable_touch_button.h"

#include "engine/io/register.h"

namespace vx {

void CustomizableTouchButton::Awake() {
    buttonImage = GetComponent<Image>();
    if (normalSprite && buttonImage) buttonImage->sprite = normalSprite;
}

void CustomizableTouchButton::setPressed(bool on, const Asset<Sprite>& look) {
    if (look && buttonImage) buttonImage->sprite = look;
    // A lift after a slide-off resets a second time; listeners hear only the first.
    if (isPressed_ == on) return;
    // Stored before the event, so a listener asking isPressed gets the new value.
    isPressed_ = on;
    pressChanged.invoke();
}

void CustomizableTouchButton::ResetState() { setPressed(false, normalSprite); }
void CustomizableTouchButton::OnDisable() { ResetState(); }
void CustomizableTouchButton::OnPointerDown(PointerEventData&) { setPressed(true, pressedSprite); }
void CustomizableTouchButton::OnPointerUp(PointerEventData&) { ResetState(); }
void CustomizableTouchButton::OnPointerExit(PointerEventData&) { ResetState(); }

VX_COMPONENT(CustomizableTouchButton)

}  // namespace vx
