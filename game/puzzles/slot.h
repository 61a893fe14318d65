#pragma once
// One slot of a code lock as the player works it: up and down (the buttons on it,
// a click on the slot itself, the right mouse button for down) and, while it is
// the selection, the Up and Down keys (W and S too), which it keeps from moving
// the selection. In a level the interface leaves the keys to the player's walk,
// so Tab (Shift+Tab) is the slots' own: it moves the selection from slot to slot
// in reading order. After every change `onChanged` tells the lock.
//
// What up and down do is the template's (a digit that counts, a letter, a
// picture); which lock hears of it is the level's.
#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/ui/event_data.h"

namespace vx {

class Slot : public Component, public IPointerDownHandler, public IUpdateSelectedHandler {
public:
    void Update() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnUpdateSelected(BaseEventData& e) override;
    void Up();
    void Down();

    template <class V> void fields(V& v) {
        v("onUp", onUp);
        v("onDown", onDown);
        v("onChanged", onChanged);
        v.method("Up", &Slot::Up);
        v.method("Down", &Slot::Down);
    }

protected:
    UEvent<> onUp, onDown, onChanged;
};

}  // namespace vx
