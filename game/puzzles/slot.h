#pragma once
// One slot of a code lock as the player works it: up and down (the buttons on it,
// a click on the slot itself, the right mouse button for down) and, while it has
// the keyboard focus, the Up and Down keys. Tab moves the focus to the next slot,
// Shift+Tab back. After every change `onChanged` tells the lock.
//
// What up and down do is the template's (a digit that counts, a letter, a
// picture); which lock hears of it is the level's.
#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/ui/event_data.h"

namespace vx {

class Slot : public Component, public IPointerDownHandler {
public:
    void Update() override;
    void OnPointerDown(PointerEventData& e) override;
    void Up();
    void Down();
    // Whether the keyboard focus is on this slot or on one of its buttons.
    bool focused() const;

    template <class V> void fields(V& v) {
        v("onUp", onUp);
        v("onDown", onDown);
        v("onChanged", onChanged);
        v.method("Up", &Slot::Up);
        v.method("Down", &Slot::Down);
    }

protected:
    UEvent<> onUp, onDown, onChanged;

private:
    void moveFocus(int by);
};

}  // namespace vx
