/*
 * Keeps the pointers inside and pressed on a control, plus its selection, and tints the target
 * graphic to match. Event handlers just record changes; Update compares the resulting state with
 * the one last shown and starts a fade when they differ. Enabling shows the state at once, and
 * disabling forgets it and removes the tint.
 */
#include "engine/ui/selectable.h"

#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace vx {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() { showState(true); }

// The state is shown once a frame, after the pointer phase changed it.
void Selectable::Update() { showState(false); }

void Selectable::OnDisable() {
    // Clears the held pointers and selection so that a later enable does not start out pressed,
    // highlighted or selected.
    inside_.clear();
    down_.clear();
    selected_ = false;
    shownOnce_ = false;
    if (Graphic* g = targetGraphic.get(); g && transition == Transition::ColorTint) g->CrossFadeColor(Color::white(), 0);
}

SelectionState Selectable::currentSelectionState() const {
    // The order is the priority: a selected control with a pointer held down shows Pressed, not
    // Selected.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (isPointerDown()) return SelectionState::Pressed;
    if (selected_) return SelectionState::Selected;
    if (isPointerInside()) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::showState(bool instant) {
    const SelectionState s = currentSelectionState();
    // An unchanged state returns early so that a running fade is not restarted every frame;
    // instant calls get past this.
    if (shownOnce_ && s == shown_ && !instant) return;
    shown_ = s;
    shownOnce_ = true;
    Graphic* g = targetGraphic.get();
    if (!g || transition != Transition::ColorTint) return;
    const Color c = s == SelectionState::Disabled      ? colors.disabledColor
                    : s == SelectionState::Pressed     ? colors.pressedColor
                    : s == SelectionState::Selected    ? colors.selectedColor
                    : s == SelectionState::Highlighted ? colors.highlightedColor
                                                       : colors.normalColor;
    // The multiplier scales alpha as well: 0.5 with a multiplier of 2 becomes 1.
    const float k = colors.colorMultiplier;
    g->CrossFadeColor({c.r * k, c.g * k, c.b * k, c.a * k}, instant ? 0 : colors.fadeDuration);
}

void Selectable::Select() {
    EventSystem* es = EventSystem::current();
    // Does nothing while the event system is in the middle of a selection change, which keeps
    // selection handlers from nesting another.
    if (es && !es->alreadySelecting()) es->SetSelectedGameObject(gameObject);
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    if (IsInteractable()) Select();
    // Recorded even when not interactable, so a control enabled during the press then shows
    // Pressed.
    down_.insert(e.pointerId);
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button == PointerButton::Left) down_.erase(e.pointerId);
}

void Selectable::OnPointerEnter(PointerEventData& e) { inside_.insert(e.pointerId); }
void Selectable::OnPointerExit(PointerEventData& e) { inside_.erase(e.pointerId); }
void Selectable::OnSelect(BaseEventData&) { selected_ = true; }
void Selectable::OnDeselect(BaseEventData&) { selected_ = false; }

}  // namespace vx
