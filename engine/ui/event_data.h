#pragma once
// What the event system hands to interface handlers, the handler interfaces any
// component may implement, and the delivery rules.
//
//   class Knob : public Component, public IDragHandler {
//       void OnDrag(PointerEventData& e) override { turn(e.delta.x); }
//   };
//
// A handler is found by dynamic_cast on an object's components. Only enabled
// components on active objects receive events (a disabled one is skipped as if it
// were not there), and a press, a click or a drag starting on an object without a
// handler goes to the nearest ancestor that has one.
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/component_cast.h"

namespace vx {

class Canvas;
class Graphic;

// One interface element under a screen point.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;
    int sortingOrder = 0;
    int depth = 0;             // draw position within its canvas: higher is in front
    Vec2 screenPosition{0};
    Vec3 worldPosition{0};     // canvas pixels for overlays, world units on world-space canvases
    bool isValid() const { return (bool)gameObject; }
};

class BaseEventData {
public:
    bool used() const { return used_; }
    void Use() { used_ = true; }

private:
    bool used_ = false;
};

enum class PointerButton { Left, Right, Middle };

// One pointer: the mouse (ids -1, -2, -3 for its left, right and middle buttons) or
// a finger (its touch's fingerId). It lives from press to lift for a finger, and as
// long as the mouse is used for the mouse.
class PointerEventData : public BaseEventData {
public:
    int pointerId = -1;
    Vec2 position{0};       // screen pixels, origin bottom left
    Vec2 delta{0};          // since the last frame
    Vec2 pressPosition{0};
    Vec2 scrollDelta{0};
    PointerButton button = PointerButton::Left;
    RaycastResult pointerCurrentRaycast, pointerPressRaycast;
    Ref<GameObject> pointerEnter;     // the object under the pointer that was sent enter
    Ref<GameObject> pointerPress;     // the object that took the press (gets up, maybe click)
    Ref<GameObject> rawPointerPress;  // the object hit at the press
    Ref<GameObject> pointerDrag;      // the object that takes drags of this press
    Ref<GameObject> lastPress;
    std::vector<Ref<GameObject>> hovered;  // sent enter and not yet exit, deepest first
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0;

    bool IsPointerMoving() const { return delta != Vec2(0); }
    bool isTouch() const { return pointerId >= 0; }
};

// The handler interfaces: one method each.
#define VX_UI_HANDLER(Interface, Method, Data)   \
    struct Interface {                            \
        virtual ~Interface() = default;           \
        virtual void Method(Data& eventData) = 0; \
    };
VX_UI_HANDLER(IPointerEnterHandler, OnPointerEnter, PointerEventData)
VX_UI_HANDLER(IPointerExitHandler, OnPointerExit, PointerEventData)
VX_UI_HANDLER(IPointerDownHandler, OnPointerDown, PointerEventData)
VX_UI_HANDLER(IPointerUpHandler, OnPointerUp, PointerEventData)
VX_UI_HANDLER(IPointerClickHandler, OnPointerClick, PointerEventData)
VX_UI_HANDLER(IInitializePotentialDragHandler, OnInitializePotentialDrag, PointerEventData)
VX_UI_HANDLER(IBeginDragHandler, OnBeginDrag, PointerEventData)
VX_UI_HANDLER(IDragHandler, OnDrag, PointerEventData)
VX_UI_HANDLER(IEndDragHandler, OnEndDrag, PointerEventData)
VX_UI_HANDLER(IDropHandler, OnDrop, PointerEventData)
VX_UI_HANDLER(IScrollHandler, OnScroll, PointerEventData)
VX_UI_HANDLER(ISelectHandler, OnSelect, BaseEventData)
VX_UI_HANDLER(IDeselectHandler, OnDeselect, BaseEventData)
VX_UI_HANDLER(IUpdateSelectedHandler, OnUpdateSelected, BaseEventData)
VX_UI_HANDLER(ISubmitHandler, OnSubmit, BaseEventData)
VX_UI_HANDLER(ICancelHandler, OnCancel, BaseEventData)
#undef VX_UI_HANDLER

namespace ExecuteEvents {

inline bool receives(const Component* c) { return !c->destroyPending() && c->isActiveAndEnabled(); }

template <class H>
bool hasHandler(const GameObject* g) {
    if (!g) return false;
    for (auto& c : g->components())
        if (componentAs<H>(c.get()) && receives(c.get())) return true;
    return false;
}

// Sends the event to every receiving handler on `g`; false when it has none.
template <class H, class D>
bool Execute(GameObject* g, D& data, void (H::*method)(D&)) {
    if (!g) return false;
    // A handler may add or destroy components: deliver to the ones there now.
    std::vector<Ref<Component>> targets;
    for (auto& c : g->components())
        if (componentAs<H>(c.get()) && receives(c.get())) targets.emplace_back(c.get());
    for (auto& r : targets)
        if (Component* c = r.get(); c && receives(c)) (componentAs<H>(c)->*method)(data);
    return !targets.empty();
}

// The nearest object from `g` up through its parents that has a receiving handler.
template <class H>
GameObject* GetEventHandler(GameObject* g) {
    for (; g; g = g->transform.parent() ? g->transform.parent()->gameObject : nullptr)
        if (hasHandler<H>(g)) return g;
    return nullptr;
}

// Sends the event to the nearest object that handles it; returns that object.
template <class H, class D>
GameObject* ExecuteHierarchy(GameObject* g, D& data, void (H::*method)(D&)) {
    GameObject* h = GetEventHandler<H>(g);
    if (h) Execute(h, data, method);
    return h;
}

}  // namespace ExecuteEvents

}  // namespace vx
