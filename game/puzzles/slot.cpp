#include "game/puzzles/slot.h"

#include <algorithm>

#include "engine/core/register.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace vx {
namespace {
// Tab is handled once a frame, whichever slot sees it first.
long tabFrame = -1;

// Reading order on the screen: left to right, then top to bottom.
bool before(const Slot* a, const Slot* b) {
    auto* ra = a->GetComponent<RectTransform>();
    auto* rb = b->GetComponent<RectTransform>();
    if (!ra || !rb) return false;
    const Rect x = ra->screenRect(), y = rb->screenRect();
    if (x.x != y.x) return x.x < y.x;
    return x.y > y.y;
}
}  // namespace

bool Slot::focused() const {
    auto* es = EventSystem::find();
    for (GameObject* g = es ? es->currentSelectedGameObject() : nullptr; g;
         g = g->transform.parent() ? g->transform.parent()->gameObject : nullptr)
        if (g == gameObject) return true;
    return false;
}

void Slot::Update() {
    Input& in = input();
    if (in.GetKeyDown(Key::Tab) && tabFrame != Time::frameCount()) {
        auto* es = EventSystem::find();
        const bool anyFocus = es && es->currentSelectedGameObject();
        if (focused() || !anyFocus) {
            tabFrame = Time::frameCount();
            const bool back = in.GetKey(Key::LeftShift) || in.GetKey(Key::RightShift);
            moveFocus(!anyFocus ? 0 : back ? -1 : 1);
            return;
        }
    }
    if (!focused()) return;
    if (in.GetKeyDown(Key::UpArrow) || in.GetKeyDown(Key::W)) Up();
    if (in.GetKeyDown(Key::DownArrow) || in.GetKeyDown(Key::S)) Down();
}

void Slot::moveFocus(int by) {
    auto slots = FindObjectsOfType<Slot>();
    std::erase_if(slots, [](Slot* s) { return !s->isActiveAndEnabled(); });
    if (slots.empty()) return;
    std::sort(slots.begin(), slots.end(), before);
    const auto me = std::find(slots.begin(), slots.end(), this);
    const int n = (int)slots.size();
    const int from = me == slots.end() ? 0 : (int)(me - slots.begin());
    Slot* next = by == 0 ? slots.front() : slots[(size_t)(((from + by) % n + n) % n)];
    if (auto* s = next->GetComponent<Selectable>()) s->Select();
}

void Slot::OnPointerDown(PointerEventData& e) {
    if (e.button == PointerButton::Right) Down();
}

void Slot::Up() {
    onUp.Invoke();
    onChanged.Invoke();
}

void Slot::Down() {
    onDown.Invoke();
    onChanged.Invoke();
}

VX_COMPONENT(Slot)

}  // namespace vx
