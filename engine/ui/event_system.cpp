/*
 * Turns the frame's keys, mouse and touches into calls on interface handlers. Process handles the
 * selection first, then either the touches or the mouse, not both in one frame. Each finger or
 * mouse button has an entry in pointers_ that lasts between frames; press fills in its pressed and
 * dragged objects, and release, drag and slideOff read and clear them, while hover keeps its list
 * of entered objects. The steps run in a fixed order because each relies on what the earlier ones
 * left in that entry.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/register.h"
#include "engine/platform/platform.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace vx {

VX_COMPONENT(EventSystem)

using namespace ExecuteEvents;

namespace {
constexpr float kDoubleClickTime = 0.3f;  // seconds between presses that count as one more click
constexpr int kMouseIds[3] = {-1, -2, -3};

GameObject* parentOf(GameObject* g) { return g->transform.parent() ? g->transform.parent()->gameObject : nullptr; }

// An object counts as its own ancestor here, and a null g gives false.
bool isSelfOrAncestor(GameObject* a, GameObject* g) {
    for (; g; g = parentOf(g))
        if (g == a) return true;
    return false;
}

// Every event system made, in order (looked up each frame).
std::vector<EventSystem*>& eventSystems() {
    // Local to the function, so the list exists before the first constructor adds to it. It holds
    // raw pointers, which the destructor must take out again.
    static std::vector<EventSystem*> list;
    return list;
}

}  // namespace

EventSystem::EventSystem() { eventSystems().push_back(this); }
EventSystem::~EventSystem() { std::erase(eventSystems(), this); }

EventSystem* EventSystem::find() {
    for (EventSystem* es : eventSystems())
        if (!es->destroyPending() && es->isActiveAndEnabled()) return es;
    return nullptr;
}

EventSystem* EventSystem::current() {
    if (!Engine::currentOrNull()) return nullptr;
    if (EventSystem* es = find()) return es;
    // One switched off (or on an inactive object) is the designer's choice: no events.
    for (EventSystem* es : eventSystems())
        if (!es->destroyPending()) return nullptr;
    // Reached only when there is no event system, or when each one left is about to be destroyed.
    return GameObject::Create("EventSystem")->AddComponent<EventSystem>();
}

void EventSystem::Start() {
    if (GameObject* g = firstSelectedGameObject.get()) SetSelectedGameObject(g);
}

// Nothing is delivered here: this also runs while a scene is torn down.
void EventSystem::OnDisable() { pointers_.clear(); }

void EventSystem::SetSelectedGameObject(GameObject* g) {
    // OnDeselect and OnSelect handlers may call back into this method; a nested change would leave
    // the outer one to overwrite it halfway through.
    if (selecting_) {
        Log::warning("SetSelectedGameObject while a selection is being made: ignored");
        return;
    }
    if (g == selected_.get()) return;
    selecting_ = true;
    BaseEventData d;
    // The old object is told while selected_ still names it, the new one after selected_ has moved
    // to it. A null on either side is fine, since Execute ignores it.
    Execute(selected_.get(), d, &IDeselectHandler::OnDeselect);
    selected_ = g;
    Execute(g, d, &ISelectHandler::OnSelect);
    selecting_ = false;
}

bool EventSystem::touchesArePointers() const {
    const Input& in = Engine::current().input;
    return platform().mobile || in.touchesAsMouse || !in.touches().empty();
}

const PointerEventData* EventSystem::pointer(int id) const {
    auto it = pointers_.find(id);
    return it == pointers_.end() ? nullptr : &it->second;
}

bool EventSystem::IsPointerOverGameObject(int id) const {
    if (id == -1 && !pointers_.count(-1)) id = 0;  // the first finger is the primary pointer
    const PointerEventData* p = pointer(id);
    return p && p->pointerEnter;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screenPoint) const {
    UISystem* ui = Engine::current().system<UISystem>();
    return ui ? ui->raycastAll(screenPoint) : std::vector<RaycastResult>{};
}

// ---- the frame ----

void EventSystem::Process() {
    // Cleared directly rather than through SetSelectedGameObject, so an object on its way out gets
    // no OnDeselect.
    if (selected_ && selected_->destroyPending()) selected_.reset();
    processSelection();
    if (touchesArePointers()) {
        // Ends whatever the mouse was pressing or hovering, so that it does not stay held while
        // touches are in charge.
        dropMouse();
        processTouches();
    } else {
        processMouse();
    }
}

namespace {

bool keyNavigation() {
    UISystem* ui = Engine::current().system<UISystem>();
    return ui && ui->keyNavigation;
}

bool withinKeyNavigation(GameObject* g) {
    UISystem* ui = Engine::current().system<UISystem>();
    return !ui || !ui->keyNavigationRoot || isSelfOrAncestor(ui->keyNavigationRoot.get(), g);
}

// The controls the keys can reach: on screen, switched on and interactable.
struct Stop {
    Selectable* control;
    Vec2 centre;
};

std::vector<Stop> stops() {
    std::vector<Stop> out;
    for (Component* c : Engine::current().allComponents()) {
        auto* s = dynamic_cast<Selectable*>(c);
        if (!s || s->destroyPending() || !s->isActiveAndEnabled() || !s->IsInteractable() || !s->navigable ||
            !withinKeyNavigation(s->gameObject))
            continue;
        auto* rt = s->GetComponent<RectTransform>();
        if (!rt) continue;
        const Rect r = rt->screenRect();
        // Written as a negation so that a NaN size is rejected as well as an empty one.
        if (!(r.width > 0 && r.height > 0)) continue;
        out.push_back({s, {r.x + r.width / 2, r.y + r.height / 2}});
    }
    // Reading order: rows from the top (a few pixels apart count as one row), then left to right.
    std::stable_sort(out.begin(), out.end(), [](const Stop& a, const Stop& b) {
        if (std::abs(a.centre.y - b.centre.y) > 4) return a.centre.y > b.centre.y;
        return a.centre.x < b.centre.x;
    });
    return out;
}

// Return presses the selection. Where the keys navigate (menus, the pause panel) so
// does a controller's Submit (its south button, which presses Space): the keyboard's
// Space stays the jump key, and in a level neither presses what a click left selected.
bool submitDown(const Input& in, bool keys) {
    return in.GetKeyDown(Key::Return) || in.GetKeyDown(Key::KeypadEnter) || (keys && in.GetButtonDownFromController("Submit"));
}

// False for null and for an object without a Selectable, so key navigation also drops a selection
// that has none.
bool usable(GameObject* g) {
    auto* s = g ? g->GetComponent<Selectable>() : nullptr;
    return s && s->isActiveAndEnabled() && s->IsInteractable();
}

}  // namespace

void EventSystem::processSelection() {
    const Input& in = Engine::current().input;
    // Return and Escape still reach the selected object when keyNavigation is off; Tab, the arrows
    // and the cancel button need both switches.
    const bool keys = sendNavigationEvents && keyNavigation();
    // A selection that went off screen (its page closed), or that the keys may not
    // reach, is no selection.
    if (selected_ && keys && !(usable(selected_.get()) && withinKeyNavigation(selected_.get())))
        SetSelectedGameObject(nullptr);
    GameObject* sel = selected_.get();
    BaseEventData d;
    if (sel) Execute(sel, d, &IUpdateSelectedHandler::OnUpdateSelected);
    // A selected object that calls Use in OnUpdateSelected keeps this frame's keys to itself: no
    // navigation, submit or cancel follows.
    if (d.used() || !sendNavigationEvents) return;
    // The first key only shows where the selection starts; Return presses next time.
    if (keys && navigate()) return;
    if (!selected_) {
        if (keys && in.GetKeyDown(Key::Escape)) pressCancelButton();
        return;
    }
    // selected_ is read again because navigate may just have moved it.
    if (submitDown(in, keys)) Execute(selected_.get(), d, &ISubmitHandler::OnSubmit);
    if (in.GetKeyDown(Key::Escape) && selected_) {
        // Fresh data, since an OnSubmit in the same frame may have marked d as used. The cancel
        // button is the fallback when nothing on the selected object received the Escape.
        BaseEventData c;
        const bool handled = Execute(selected_.get(), c, &ICancelHandler::OnCancel);
        if (keys && !handled && !c.used()) pressCancelButton();
    }
}

// Returns true only when it placed a starting selection, which makes processSelection stop for
// this frame. Moving an existing selection returns false.
bool EventSystem::navigate() {
    const Input& in = Engine::current().input;
    const bool tab = in.GetKeyDown(Key::Tab);
    const bool back = tab && (in.GetKey(Key::LeftShift) || in.GetKey(Key::RightShift));
    Vec2 dir{0};
    if (in.GetKeyDown(Key::LeftArrow)) dir = {-1, 0};
    else if (in.GetKeyDown(Key::RightArrow)) dir = {1, 0};
    else if (in.GetKeyDown(Key::UpArrow)) dir = {0, 1};
    else if (in.GetKeyDown(Key::DownArrow)) dir = {0, -1};
    const bool enter = submitDown(in, true);
    // Return counts as navigation only while nothing is selected; otherwise it is left for
    // OnSubmit.
    if (!tab && dir == Vec2(0) && !(enter && !selected_)) return false;
    auto list = stops();
    if (list.empty()) return false;
    auto here = std::find_if(list.begin(), list.end(), [&](const Stop& s) { return s.control->gameObject == selected_.get(); });
    // Without a selection among the stops, any of these keys starts at the first one in reading
    // order.
    if (here == list.end()) {
        list.front().control->Select();
        return true;
    }
    if (tab) {
        const size_t i = (size_t)(here - list.begin()), n = list.size();
        // Adding n - 1 steps back without taking the unsigned index below zero: with 4 stops,
        // going back from 0 gives (0 + 3) % 4 = 3.
        list[back ? (i + n - 1) % n : (i + 1) % n].control->Select();
        return false;
    }
    // The nearest in the arrow's direction; sideways distance weighs double.
    const Stop* best = nullptr;
    float bestScore = INFINITY;
    for (const Stop& s : list) {
        const Vec2 d = s.centre - here->centre;
        // Since dir has length 1, these are the distances along the arrow and sideways from it.
        // For the right arrow, a stop 100 right and 10 down scores 120 and beats one 60 right and
        // 40 up, which scores 140.
        const float along = glm::dot(d, dir), across = std::abs(d.x * dir.y - d.y * dir.x);
        // Leaves out the current stop, whose distance is 0, and those level with it or behind it.
        if (along <= 0.5f) continue;
        const float score = along + 2 * across;
        if (score < bestScore) bestScore = score, best = &s;
    }
    if (best) best->control->Select();
    return false;
}

// Presses the first match in component order and stops there, so one Escape presses at most one
// button.
bool EventSystem::pressCancelButton() {
    for (Component* c : Engine::current().allComponents())
        if (auto* b = dynamic_cast<Button*>(c);
            b && b->isCancel && !b->destroyPending() && usable(b->gameObject) && withinKeyNavigation(b->gameObject)) {
            b->Press();
            return true;
        }
    return false;
}

void EventSystem::raycast(PointerEventData& p) {
    auto hits = RaycastAll(p.position);
    // Without a hit the result is reset, so the object from the previous frame does not linger as
    // the one under the pointer.
    p.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
}

void EventSystem::processTouches() {
    const Input& in = Engine::current().input;
    std::set<int> seen;
    for (const Touch& t : in.touches()) {
        const bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        auto it = pointers_.find(t.fingerId);
        // A finger without an entry counts as newly pressed whatever its phase, for instance one
        // still held after OnDisable emptied pointers_.
        const bool pressed = t.phase == TouchPhase::Began || it == pointers_.end();
        if (pressed && it != pointers_.end()) {
            // A finger id reused within the frame: the old touch is over.
            lift(it->second, false);
            pointers_.erase(it);
        }
        // It was cancelled before any press was delivered, so there is nothing to undo.
        if (pressed && t.phase == TouchPhase::Canceled) continue;
        PointerEventData& p = pointers_[t.fingerId];
        p.pointerId = t.fingerId;
        p.button = PointerButton::Left;
        // Needs the previous position, so it must run before the next line overwrites it.
        p.delta = pressed ? Vec2(0) : t.position - p.position;
        p.position = t.position;
        raycast(p);
        if (pressed) press(p);
        // A touch first seen in its Ended phase has just been pressed above, so a tap shorter than
        // a frame still clicks. A cancelled one gets its up and exit events but no click or drop.
        if (ended) {
            lift(p, t.phase == TouchPhase::Ended);
            pointers_.erase(t.fingerId);
            continue;
        }
        hover(p, p.pointerCurrentRaycast.gameObject.get());
        drag(p);
        slideOff(p);
        seen.insert(t.fingerId);
    }
    // Fingers that vanished without lifting (input was reset) are cancelled.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        // Mouse entries have negative ids and are passed over here.
        if (it->first >= 0 && !seen.count(it->first)) {
            lift(it->second, false);
            it = pointers_.erase(it);
        } else {
            ++it;
        }
    }
}

void EventSystem::dropMouse() {
    const Input& in = Engine::current().input;
    // Refreshed each frame that touches are in charge, so the position compared later is where the
    // mouse stood in the last of them.
    mouseParked_ = true;
    parkedAt_ = in.mousePosition();
    for (int id : kMouseIds)
        if (auto it = pointers_.find(id); it != pointers_.end()) {
            lift(it->second, false);
            pointers_.erase(it);
        }
}

void EventSystem::processMouse() {
    const Input& in = Engine::current().input;
    const Vec2 pos = in.mousePosition();
    if (mouseParked_) {
        // Until the mouse moves or a button goes down it has no entries, so a resting cursor does
        // not start hovering things once the last finger lifts.
        if (pos == parkedAt_ && !in.GetMouseButtonDown(0) && !in.GetMouseButtonDown(1) && !in.GetMouseButtonDown(2)) return;
        mouseParked_ = false;
    }
    // These addresses are kept while the other entries are inserted, so pointers_ must be a
    // container whose elements stay in place on insertion.
    PointerEventData* buttons[3];
    for (int b = 0; b < 3; ++b) {
        const bool fresh = !pointers_.count(kMouseIds[b]);
        PointerEventData& p = pointers_[kMouseIds[b]];
        p.pointerId = kMouseIds[b];
        p.button = (PointerButton)b;
        // A new entry has no earlier position; subtracting its default of zero would look like a
        // jump across the screen.
        p.delta = fresh ? Vec2(0) : pos - p.position;
        p.position = pos;
        // Only the left button's entry carries the wheel, and it is the one OnScroll is sent with
        // below.
        p.scrollDelta = b == 0 ? in.mouseScrollDelta() : Vec2(0);
        buttons[b] = &p;
    }
    PointerEventData& left = *buttons[0];
    // The three buttons share one position, so one raycast serves them all.
    raycast(left);
    for (PointerEventData* p : buttons) {
        p->pointerCurrentRaycast = left.pointerCurrentRaycast;
        // Press is handled before release, so a click that starts and ends within one frame still
        // counts.
        if (in.GetMouseButtonDown((int)p->button)) press(*p);
        if (in.GetMouseButtonUp((int)p->button)) release(*p, true);
    }
    hover(left, left.pointerCurrentRaycast.gameObject.get());
    for (PointerEventData* p : buttons) {
        drag(*p);
        slideOff(*p);
    }
    if (left.scrollDelta != Vec2(0))
        ExecuteHierarchy(left.pointerCurrentRaycast.gameObject.get(), left, &IScrollHandler::OnScroll);
}

// Clears the selection unless the pressed spot leads to the selected object itself; pressing empty
// space therefore deselects. It does not select anything new.
void EventSystem::deselectIfSelectionChanged(GameObject* over) {
    if (GetEventHandler<ISelectHandler>(over) != selected_.get()) SetSelectedGameObject(nullptr);
}

void EventSystem::press(PointerEventData& p) {
    GameObject* over = p.pointerCurrentRaycast.gameObject.get();
    p.eligibleForClick = true;
    p.delta = Vec2(0);
    p.dragging = false;
    p.useDragThreshold = true;
    p.pressPosition = p.position;
    p.pointerPressRaycast = p.pointerCurrentRaycast;
    // Must come before OnPointerDown, or a selection made by that handler would be cleared again.
    deselectIfSelectionChanged(over);
    // Gives the object its enter event before its down event, which matters for a finger that had
    // no hover until now.
    if (p.button == PointerButton::Left) hover(p, over);
    GameObject* pressed = ExecuteHierarchy(over, p, &IPointerDownHandler::OnPointerDown);
    // An object that handles clicks but not presses still has to be remembered, or release would
    // have nothing to click.
    if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(over);
    const float now = (float)Engine::current().time.unscaledTime;
    // Each press is measured from the one before: presses on the same object at 1.0, 1.2 and 1.4
    // seconds count 1, 2 and 3.
    if (pressed && pressed == p.lastPress.get() && now - p.clickTime < kDoubleClickTime) ++p.clickCount;
    else p.clickCount = 1;
    p.clickTime = now;
    p.pointerPress = pressed;
    p.rawPointerPress = over;
    // May be a different object from pointerPress, such as a scrolling list around a button; drag
    // settles which of them keeps the pointer.
    p.pointerDrag = GetEventHandler<IDragHandler>(over);
    if (GameObject* d = p.pointerDrag.get()) Execute(d, p, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

// Sends up, then either a click or a drop, then the end of the drag. Objects no longer held by the
// entry, because drag or slideOff let them go, get nothing.
void EventSystem::release(PointerEventData& p, bool allowClick) {
    GameObject* over = p.pointerCurrentRaycast.gameObject.get();
    GameObject* pressed = p.pointerPress.get();
    Execute(pressed, p, &IPointerUpHandler::OnPointerUp);
    // The click needs the pointer to be over something that leads to the same click handler,
    // though not necessarily the same element as at the press.
    if (allowClick && pressed && p.eligibleForClick && GetEventHandler<IPointerClickHandler>(over) == pressed)
        Execute(pressed, p, &IPointerClickHandler::OnPointerClick);
    else if (allowClick && p.pointerDrag && p.dragging)
        ExecuteHierarchy(over, p, &IDropHandler::OnDrop);
    p.eligibleForClick = false;
    if (pressed) p.lastPress = pressed;
    p.pointerPress.reset();
    p.rawPointerPress.reset();
    // Sent after OnDrop, and also when the pointer was cancelled, so a drag that began is told
    // that it ended.
    if (p.pointerDrag && p.dragging) Execute(p.pointerDrag.get(), p, &IEndDragHandler::OnEndDrag);
    p.dragging = false;
    p.pointerDrag.reset();
}

// The pointer itself is going away, so besides the release each object still hovered gets its
// exit.
void EventSystem::lift(PointerEventData& p, bool allowClick) {
    release(p, allowClick);
    hover(p, nullptr);
}

void EventSystem::hover(PointerEventData& p, GameObject* over) {
    // A null target goes on, so that everything entered before is exited.
    if (over && over == p.pointerEnter.get()) return;
    // Exit from what the pointer left, up to the first object it is still over.
    GameObject* common = nullptr;
    // Finds the deepest object that holds both the old and the new target. Moving from A to B
    // inside one panel gives the panel: A exits, B enters, and the panel hears nothing.
    if (over)
        for (GameObject* g = p.pointerEnter.get(); g && !common; g = parentOf(g))
            if (isSelfOrAncestor(g, over)) common = g;
    std::vector<Ref<GameObject>> stillOver;
    for (auto& h : p.hovered) {
        GameObject* g = h.get();
        if (!g) continue;
        if (common && isSelfOrAncestor(g, common)) stillOver.push_back(h);
        else Execute(g, p, &IPointerExitHandler::OnPointerExit);
    }
    p.hovered = std::move(stillOver);
    p.pointerEnter = over;
    std::vector<Ref<GameObject>> entered;
    // Gathered before any enter event is sent, because a handler may change the parents this walk
    // follows.
    for (GameObject* g = over; g && g != common; g = parentOf(g)) entered.emplace_back(g);
    for (auto& h : entered)
        if (GameObject* g = h.get()) Execute(g, p, &IPointerEnterHandler::OnPointerEnter);
    // The new objects lie below those still hovered, so putting them in front keeps the list
    // deepest first.
    entered.insert(entered.end(), p.hovered.begin(), p.hovered.end());
    p.hovered = std::move(entered);
}

void EventSystem::drag(PointerEventData& p) {
    GameObject* d = p.pointerDrag.get();
    if (!d || !p.IsPointerMoving()) return;
    // Measured from the press position, not per frame: with a threshold of 10, two moves of 6 in
    // the same direction start the drag on the second.
    if (!p.dragging && (!p.useDragThreshold || glm::length(p.position - p.pressPosition) >= (float)pixelDragThreshold)) {
        Execute(d, p, &IBeginDragHandler::OnBeginDrag);
        p.dragging = true;
    }
    if (!p.dragging) return;
    // A drag taken by another object (a list under a button) ends the button's press.
    if (GameObject* pressed = p.pointerPress.get(); pressed && pressed != d) {
        // Clearing pointerPress here means the later release sends that object no second up event
        // and no click.
        Execute(pressed, p, &IPointerUpHandler::OnPointerUp);
        p.eligibleForClick = false;
        p.pointerPress.reset();
        p.rawPointerPress.reset();
    }
    // Read again, since the handlers called above may have changed or destroyed the dragged
    // object.
    if (GameObject* dd = p.pointerDrag.get()) Execute(dd, p, &IDragHandler::OnDrag);
}

// Ends a press whose pointer has left the pressed object and its children; coming back does not
// revive it. An object that is itself being dragged keeps its press, so a handle can be followed
// outside its own bounds.
void EventSystem::slideOff(PointerEventData& p) {
    GameObject* pressed = p.pointerPress.get();
    if (!pressed || (p.dragging && p.pointerDrag.get() == pressed)) return;
    if (isSelfOrAncestor(pressed, p.pointerCurrentRaycast.gameObject.get())) return;
    Execute(pressed, p, &IPointerUpHandler::OnPointerUp);
    p.eligibleForClick = false;
    p.pointerPress.reset();
    p.rawPointerPress.reset();
}

}  // namespace vx
