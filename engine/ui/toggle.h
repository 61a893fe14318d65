#pragma once
// A check box: a click flips isOn, shows or hides its graphic and runs onValueChanged.
#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace vx {

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    UEvent<bool> onValueChanged;
    Ref<Graphic> graphic;  // the check mark

    template <class V> void fields(V& v) {
        selectableFields(v);
        v("isOn", isOn_);
        v("onValueChanged", onValueChanged);
        v("graphic", graphic);
        v.method("set_isOn", &Toggle::setIsOn);
    }

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void Start() override;
    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;

private:
    void set(bool on, bool notify);
    bool isOn_ = false;
};

}  // namespace vx
