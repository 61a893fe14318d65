/*
 * Turns keys and right clicks into onUp or onDown followed by onChanged, and lets Tab walk the
 * selection through the slots. Each slot polls Tab in its own Update, so the shared tabFrame makes
 * the first one that moves the selection the only one in that frame. The list of slots is found
 * and sorted afresh for each move.
 */
#include "game/puzzles/slot.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/io/register.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"

namespace vx {
namespace {
long tabFrame = -1;  // Tab moves the selection once a frame, whichever slot sees it first

Vec2 centreOf(const Slot* s) {
    auto* rt = s->GetComponent<RectTransform>();
    const Rect r = rt ? rt->screenRect() : Rect{};
    return {r.x + r.width / 2, r.y + r.height / 2};
}
}  // namespace

void Slot::Update() {
    const Input& in = input();
    auto* ui = Engine::current().system<UISystem>();
    if ((ui && ui->keyNavigation) || !in.GetKeyDown(Key::Tab) || tabFrame == Time::frameCount()) return;
    auto* es = EventSystem::current();
    GameObject* selected = es ? es->currentSelectedGameObject() : nullptr;
    auto slots = FindObjectsOfType<Slot>();
    // Every slot that stays has a Selectable, which the Select call at the end relies on.
    std::erase_if(slots, [](Slot* s) { return !s->isActiveAndEnabled() || !s->GetComponent<Selectable>(); });
    // Rows from the top, then left to right, as the menus read.
    std::stable_sort(slots.begin(), slots.end(), [](const Slot* a, const Slot* b) {
        const Vec2 p = centreOf(a), q = centreOf(b);
        // Centres up to 4 apart in height count as one row: heights 300 and 297 are ordered by x,
        // while 300 comes before 290.
        if (std::abs(p.y - q.y) > 4) return p.y > q.y;
        return p.x < q.x;
    });
    const auto here = std::find_if(slots.begin(), slots.end(), [&](Slot* s) { return s->gameObject == selected; });
    if (here == slots.end() && selected) return;  // something else has the keys
    tabFrame = Time::frameCount();
    const int n = (int)slots.size();
    const bool back = in.GetKey(Key::LeftShift) || in.GetKey(Key::RightShift);
    // With three slots, Tab on the last gives (2 + 1) % 3 = 0 and Shift+Tab on the first gives (0
    // + 2) % 3 = 2. With nothing selected, either starts at the first slot.
    const int to = here == slots.end() ? 0 : ((int)(here - slots.begin()) + (back ? n - 1 : 1)) % n;
    slots[(size_t)to]->GetComponent<Selectable>()->Select();
}

void Slot::OnUpdateSelected(BaseEventData& e) {
    const Input& in = input();
    if (in.GetKeyDown(Key::UpArrow) || in.GetKeyDown(Key::W)) {
        Up();
        e.Use();
    } else if (in.GetKeyDown(Key::DownArrow) || in.GetKeyDown(Key::S)) {
        Down();
        e.Use();
    }
}

void Slot::OnPointerDown(PointerEventData& e) {
    if (e.button == PointerButton::Right) Down();
}

void Slot::Up() {
    // The slot's own change goes first, so that a lock hearing onChanged reads the new value.
    onUp.Invoke();
    onChanged.Invoke();
}

void Slot::Down() {
    onDown.Invoke();
    onChanged.Invoke();
}

VX_COMPONENT(Slot)

}  // namespace vx
