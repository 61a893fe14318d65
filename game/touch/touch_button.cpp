/*
 * Swaps the image between its pressed and normal sprites as a finger comes and goes, and opens the
 * url when the Button beside it is clicked.
 */
#include "game/touch/touch_button.h"

#include "engine/core/log.h"
#include "engine/io/register.h"
#include "engine/platform/platform.h"

namespace vx {

void TouchButton::OpenLink() const {
    Log::info("Opening: " + url);
    platform().openUrl(url);
}

void TouchButton::Awake() {
    button = GetComponent<Button>();
    // With no url, the Button keeps its own listeners.
    if (!button || url.empty()) return;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this] { OpenLink(); });
}

void TouchButton::OnPointerDown(PointerEventData&) {
    if (image && pressedImage) image->sprite = pressedImage;
}

void TouchButton::OnPointerUp(PointerEventData&) {
    if (image && normalImage) image->sprite = normalImage;
}

VX_COMPONENT(TouchButton)

}  // namespace vx
