/*
 * Clicks, submits and both public setters go through set(), which ignores an unchanged value,
 * fades the graphic and then, if asked, runs the listeners.
 */
#include "engine/ui/toggle.h"

#include "engine/io/register.h"
#include "engine/ui/graphic.h"

namespace vx {

VX_COMPONENT(Toggle)

void Toggle::Start() {
    if (Graphic* g = graphic.get()) g->CrossFadeAlpha(isOn_ ? 1.f : 0.f, 0);
}

void Toggle::setIsOn(bool on) { set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { set(on, false); }

void Toggle::set(bool on, bool notify) {
    if (on == isOn_) return;
    // Stored before the event runs, so a listener that sets the same value again stops at the
    // check above.
    isOn_ = on;
    if (Graphic* g = graphic.get()) g->CrossFadeAlpha(on ? 1.f : 0.f, colors.fadeDuration);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button == PointerButton::Left && IsInteractable()) setIsOn(!isOn_);
}

void Toggle::OnSubmit(BaseEventData&) {
    if (IsInteractable()) setIsOn(!isOn_);
}

}  // namespace vx
