#pragma once
// A slider: a value between minValue and maxValue that a pointer or finger sets by
// pressing and dragging anywhere on it. The fill rectangle spans from the start to
// the value; the handle sits at the value. Both are laid out in their parents'
// rectangles (the fill area and the handle's slide area), which also map the pointer.
#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace vx {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
inline std::vector<const char*> enumNames(SliderDirection) {
    return {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
}

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
public:
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect, handleRect;
    UEvent<float> onValueChanged;

    template <class V> void fields(V& v) {
        selectableFields(v);
        v("minValue", minValue);
        v("maxValue", maxValue);
        v("wholeNumbers", wholeNumbers);
        v("value", value_);
        v("direction", direction);
        v("fillRect", fillRect);
        v("handleRect", handleRect);
        v("onValueChanged", onValueChanged);
        v.method("set_value", &Slider::setValue);
    }

    float value() const;
    // Clamped to the range (and rounded for whole numbers); onValueChanged runs when it changes.
    void setValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float t);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

private:
    void set(float v, bool notify);
    float fit(float v) const;
    void updateVisuals();
    void dragTo(const PointerEventData& e);
    int axis() const;
    bool reversed() const;
    bool mayDrag(const PointerEventData& e) const;

    float value_ = 0;
    Vec2 grabOffset_{0};  // where on the handle it was grabbed
    int dragPointer_ = 0;
    bool dragging_ = false;
};

}  // namespace vx
