#pragma once
// Turns this frame's pointers and keys into interface events (during the frame's
// pointer-event phase, after the fixed steps and before Update).
//
// Every pointer is its own: the mouse and each finger press, drag, enter and exit
// on their own. When touches are down, or on a phone (and under --mobile, where
// mouse presses arrive as touches), the touches are the pointers and the mouse is
// left out, so nothing is delivered twice.
//
// For a pointer: enter and exit go to the objects it moves onto and off (and each
// of their parents); down goes to the nearest object from the one hit upwards
// that takes it; up goes to that object; click follows when the pointer is lifted
// over that object. A pointer that slides off the object it pressed sends exit and
// releases it (up, no click); sliding back does not press it again. Drags go to the
// nearest object that takes them, once the pointer has moved pixelDragThreshold
// pixels from where it went down. A lifted finger also gets exit.
//
// Return (or Enter on the keypad) submits the selection and Escape cancels it,
// unless the selection used the keys itself (an input field being edited).
// Where the interface system's keyNavigation is on, the arrow keys move the
// selection to the nearest control on screen in their direction, Tab (Shift+Tab)
// to the next (previous) in reading order, and with nothing selected any of them,
// or Return, selects the first control. A controller presses those keys (its d-pad
// and stick the arrows, its east button Escape: see engine/input/gamepad.h), and its
// Submit (the south button) acts as Return there. Escape that the selection does not take
// presses the button marked isCancel that is on screen. Its keyNavigationRoot,
// when set, keeps all of this to the controls below that object.
#include <map>
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/event_data.h"

namespace vx {

class EventSystem : public Component {
public:
    int pixelDragThreshold = 10;
    bool sendNavigationEvents = true;  // submit and cancel keys
    Ref<GameObject> firstSelectedGameObject;

    template <class V> void fields(V& v) {
        v("pixelDragThreshold", pixelDragThreshold);
        v("sendNavigationEvents", sendNavigationEvents);
        v("firstSelectedGameObject", firstSelectedGameObject);
    }

    // The live event system; one is made (an object "EventSystem") when the scene
    // has none at all. Null only when there is no engine.
    static EventSystem* current();
    // The live one, without making one.
    static EventSystem* find();

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    // Deselect goes to the old selection, select to the new.
    void SetSelectedGameObject(GameObject* g);
    bool alreadySelecting() const { return selecting_; }

    // Whether the pointer is over an interface element. -1 is the primary pointer:
    // the mouse, or the first finger where the touches are the pointers.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // Every element under the screen point that a pointer can hit, topmost first.
    std::vector<RaycastResult> RaycastAll(Vec2 screenPoint) const;
    // A pointer's state this frame, or null when it is not in use.
    const PointerEventData* pointer(int pointerId) const;

    EventSystem();
    ~EventSystem() override;
    void Start() override;
    void OnDisable() override;

    // The frame's events (the interface system calls it in the pointer phase).
    void Process();

private:
    void processSelection();
    // True when it started a selection from none.
    bool navigate();
    bool pressCancelButton();
    void processTouches();
    void processMouse();
    void raycast(PointerEventData& p);
    void press(PointerEventData& p);
    void release(PointerEventData& p, bool allowClick);
    void hover(PointerEventData& p, GameObject* over);
    void drag(PointerEventData& p);
    void slideOff(PointerEventData& p);
    void lift(PointerEventData& p, bool allowClick);
    void deselectIfSelectionChanged(GameObject* over);
    void dropMouse();
    bool touchesArePointers() const;

    std::map<int, PointerEventData> pointers_;
    Ref<GameObject> selected_;
    bool selecting_ = false;
    // The mouse is no pointer until it moves or presses: at the start, and where a
    // touch left it.
    bool mouseParked_ = true;
    Vec2 parkedAt_{0};
};

}  // namespace vx
