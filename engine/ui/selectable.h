#pragma once
// The base of the controls a pointer or the keyboard can operate: whether it is
// interactable, its pressed/highlighted state per pointer, its selection, and the
// colour tint that shows the state on its target graphic.
#include <set>

#include "engine/core/object.h"
#include "engine/ui/event_data.h"

namespace vx {

class Graphic;

enum class Transition { None, ColorTint };
inline std::vector<const char*> enumNames(Transition) { return {"None", "ColorTint"}; }

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;  // seconds of real time

    template <class V> void fields(V& v) {
        v("normalColor", normalColor);
        v("highlightedColor", highlightedColor);
        v("pressedColor", pressedColor);
        v("selectedColor", selectedColor);
        v("disabledColor", disabledColor);
        v("colorMultiplier", colorMultiplier);
        v("fadeDuration", fadeDuration);
    }
};

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;  // the object's own graphic when empty

    // Whether the keys may move the selection here.
    bool navigable = true;

    bool IsInteractable() const { return interactable; }
    void setInteractable(bool on) { interactable = on; }
    // Makes this the event system's selection.
    void Select();
    bool isPointerInside() const { return !inside_.empty(); }
    bool isPointerDown() const { return !down_.empty(); }
    bool hasSelection() const { return selected_; }
    // Disabled, else pressed (a pointer went down here and is still over it), else
    // selected, else highlighted (a pointer is over it), else normal.
    SelectionState currentSelectionState() const;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;

protected:
    template <class V> void selectableFields(V& v) {
        v("interactable", interactable);
        v("transition", transition);
        v("colors", colors);
        v("targetGraphic", targetGraphic);
        v("navigable", navigable);
        v.method("Select", &Selectable::Select);
        v.method("set_interactable", &Selectable::setInteractable);
    }
    // Shows the state on the target graphic; instantly or with the fade.
    void showState(bool instant);

private:
    std::set<int> inside_, down_;  // pointer ids
    bool selected_ = false;
    SelectionState shown_ = SelectionState::Normal;
    bool shownOnce_ = false;
};

}  // namespace vx
