/*
 * Binds interface events to callbacks listed as data. Each handler override drops its event data
 * and passes a fixed type to fire(), which runs the entries whose eventID matches, in list order.
 * Entries come from the scene through fields() or from code through AddListener, and both end up
 * in the same triggers list. Callbacks therefore learn nothing about the pointer or key behind the
 * event.
 */
#pragma once
// Designer bindings for interface events: each entry runs its callback when its
// event reaches the object (or, for presses, clicks and drags, bubbles up to it).
//
//   {"type": "EventTrigger", "triggers": [
//     {"eventID": "PointerEnter", "callback": [{"target": "Tip", "method": "SetActive", "arg": true}]}]}
#include <vector>

#include "engine/core/event.h"
#include "engine/ui/event_data.h"

namespace vx {

enum class EventTriggerType {
    PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, Drag, Drop, Scroll,
    UpdateSelected, Select, Deselect, InitializePotentialDrag, BeginDrag, EndDrag, Submit, Cancel
};
// The names follow the enumerators one for one, from PointerEnter at 0 to Cancel at 15, so a new
// event has to go into both lists at the same place.
inline std::vector<const char*> enumNames(EventTriggerType) {
    return {"PointerEnter", "PointerExit", "PointerDown", "PointerUp", "PointerClick", "Drag", "Drop", "Scroll",
            "UpdateSelected", "Select", "Deselect", "InitializePotentialDrag", "BeginDrag", "EndDrag", "Submit", "Cancel"};
}

struct EventTriggerEntry {
    // An entry that gives no eventID answers to clicks.
    EventTriggerType eventID = EventTriggerType::PointerClick;
    UEvent<> callback;
    template <class V> void fields(V& v) {
        v("eventID", eventID);
        v("callback", callback);
    }
};

// The handler interfaces are implemented whether or not an entry exists for them; an event without
// a matching entry reaches fire() and runs nothing. A new event type needs its interface, its
// override and its enumerator together.
class EventTrigger : public Component,
                     public IPointerEnterHandler, public IPointerExitHandler, public IPointerDownHandler,
                     public IPointerUpHandler, public IPointerClickHandler, public IDragHandler, public IDropHandler,
                     public IScrollHandler, public IUpdateSelectedHandler, public ISelectHandler,
                     public IDeselectHandler, public IInitializePotentialDragHandler, public IBeginDragHandler,
                     public IEndDragHandler, public ISubmitHandler, public ICancelHandler {
public:
    // Several entries may carry the same eventID and all of them run. AddListener adds to the
    // first entry of its type and appends a new one when there is none.
    std::vector<EventTriggerEntry> triggers;

    template <class V> void fields(V& v) { v("triggers", triggers); }

    // Adds a callback from code.
    int AddListener(EventTriggerType type, std::function<void()> fn);

    void OnPointerEnter(PointerEventData&) override { fire(EventTriggerType::PointerEnter); }
    void OnPointerExit(PointerEventData&) override { fire(EventTriggerType::PointerExit); }
    void OnPointerDown(PointerEventData&) override { fire(EventTriggerType::PointerDown); }
    void OnPointerUp(PointerEventData&) override { fire(EventTriggerType::PointerUp); }
    void OnPointerClick(PointerEventData&) override { fire(EventTriggerType::PointerClick); }
    void OnDrag(PointerEventData&) override { fire(EventTriggerType::Drag); }
    void OnDrop(PointerEventData&) override { fire(EventTriggerType::Drop); }
    void OnScroll(PointerEventData&) override { fire(EventTriggerType::Scroll); }
    void OnUpdateSelected(BaseEventData&) override { fire(EventTriggerType::UpdateSelected); }
    void OnSelect(BaseEventData&) override { fire(EventTriggerType::Select); }
    void OnDeselect(BaseEventData&) override { fire(EventTriggerType::Deselect); }
    void OnInitializePotentialDrag(PointerEventData&) override { fire(EventTriggerType::InitializePotentialDrag); }
    void OnBeginDrag(PointerEventData&) override { fire(EventTriggerType::BeginDrag); }
    void OnEndDrag(PointerEventData&) override { fire(EventTriggerType::EndDrag); }
    void OnSubmit(BaseEventData&) override { fire(EventTriggerType::Submit); }
    void OnCancel(BaseEventData&) override { fire(EventTriggerType::Cancel); }

private:
    void fire(EventTriggerType type);
};

}  // namespace vx
