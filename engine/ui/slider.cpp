/*
 * Keeps a value within a range, shows it by moving the fill and handle anchors, and sets it from a
 * pointer drag. A press picks the driving pointer, dragTo maps its position to a fraction of the
 * slide area, and setNormalizedValue passes that to set, which fits the value, updates the visuals
 * and then notifies. Overrides of the Selectable handlers call the base first, so press state and
 * tint keep working.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/io/register.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace vx {

VX_COMPONENT(Slider)

int Slider::axis() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

float Slider::fit(float v) const {
    // The limits may be given in reverse order. NaN is replaced first because both clamp
    // comparisons are false for it and it would pass straight through.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (std::isnan(v)) v = lo;
    v = v < lo ? lo : (v > hi ? hi : v);
    return wholeNumbers ? std::round(v) : v;
}

// Fitted again on reading, since the public limits can change after the value was stored.
float Slider::value() const { return fit(value_); }
void Slider::setValue(float v) { set(v, true); }
void Slider::SetValueWithoutNotify(float v) { set(v, false); }

float Slider::normalizedValue() const {
    // Guards the division for an empty range. A descending range works too: from 10 to 0, a value
    // of 7.5 gives -2.5 / -10 = 0.25.
    if (maxValue == minValue) return 0;
    return clamp01((value() - minValue) / (maxValue - minValue));
}

void Slider::setNormalizedValue(float t) { setValue(minValue + (maxValue - minValue) * clamp01(t)); }

void Slider::set(float v, bool notify) {
    // Compares fitted values, so a set that clamps back to the current value does not notify. The
    // visuals are updated first, so listeners see them matching the new value.
    const float before = value();
    value_ = fit(v);
    updateVisuals();
    if (notify && value_ != before) onValueChanged.Invoke(value_);
}

void Slider::Start() {
    value_ = fit(value_);
    updateVisuals();
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    updateVisuals();
}

void Slider::updateVisuals() {
    const float t = normalizedValue();
    const int a = axis();
    if (RectTransform* fill = fillRect.get()) {
        auto* image = fill->GetComponent<Image>();
        // A Filled image keeps its rectangle and reveals part of itself; other fills are resized
        // through their anchors. At t = 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed.
        if (image && image->type == ImageType::Filled) {
            image->fillAmount = t;
        } else {
            Vec2 lo(0), hi(1);
            if (reversed()) lo[a] = 1 - t;
            else hi[a] = t;
            fill->anchorMin = lo;
            fill->anchorMax = hi;
        }
    }
    if (RectTransform* handle = handleRect.get()) {
        Vec2 lo(0), hi(1);
        // Equal anchors along the axis leave the handle's length to its sizeDelta, while across
        // the axis it spans the slide area.
        lo[a] = hi[a] = reversed() ? 1 - t : t;
        handle->anchorMin = lo;
        handle->anchorMax = hi;
    }
}

bool Slider::mayDrag(const PointerEventData& e) const {
    return IsInteractable() && e.button == PointerButton::Left;
}

void Slider::OnDisable() {
    Selectable::OnDisable();
    dragging_ = false;
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    // The first pointer down drives the slider until it lifts; others only press it.
    if (!mayDrag(e) || dragging_) return;
    dragging_ = true;
    dragPointer_ = e.pointerId;
    grabOffset_ = Vec2(0);
    // Grabbed by the handle: keep the handle where it was grabbed rather than jump.
    Vec2 local;
    RectTransform* handle = handleRect.get();
    if (handle && RectTransformUtility::RectangleContainsScreenPoint(*handle, e.position) &&
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, e.position, nullptr, local)) {
        // Measured from the handle's pivot, the point that follows the value, so dragTo can
        // subtract it. The value stays unchanged until a drag arrives.
        grabOffset_ = local;
        return;
    }
    dragTo(e);
}

void Slider::OnPointerUp(PointerEventData& e) {
    Selectable::OnPointerUp(e);
    if (dragging_ && e.pointerId == dragPointer_) dragging_ = false;
}

// Lets small movements reach OnDrag without first passing the drag threshold.
void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& e) {
    if (dragging_ && e.pointerId == dragPointer_ && mayDrag(e)) dragTo(e);
}

void Slider::dragTo(const PointerEventData& e) {
    // The handle's parent is preferred as the measuring area, then the fill's; without either,
    // dragging has no effect.
    RectTransform* handle = handleRect.get();
    RectTransform* area = handle ? handle->parentRect() : nullptr;
    if (!area)
        if (RectTransform* fill = fillRect.get()) area = fill->parentRect();
    if (!area) return;
    Vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, e.position, nullptr, local)) return;
    const Rect r = area->rect();
    const int a = axis();
    const float span = a == 0 ? r.width : r.height;
    if (span <= 0) return;
    // In an area 200 wide starting at -100, a local x of -50 with no grab offset gives 50 / 200 =
    // 0.25. Positions beyond the ends clamp to 0 or 1.
    const float t = clamp01(((a == 0 ? local.x - r.x : local.y - r.y) - grabOffset_[a]) / span);
    setNormalizedValue(reversed() ? 1 - t : t);
}

}  // namespace vx
