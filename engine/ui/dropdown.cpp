/*
 * Shows the chosen option in a caption and builds a temporary list under the canvas to pick
 * another. The list has one item object per visible row, not per option: first_ is the option in
 * row 0, so scrolling moves first_ and relabels the same rows. A click on a row passes through
 * choose to set, which clamps, stores, refreshes and notifies, and then the list closes.
 * DropdownList turns wheel and drag input into whole steps for scrollList.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>
#include <cmath>

#include "engine/io/register.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace vx {

VX_COMPONENT(Dropdown)
VX_COMPONENT(DropdownList)

void Dropdown::Start() {
    // With no options the value becomes 0; clamping then would hand std::clamp an upper bound of
    // -1, below its lower one. Listeners are not told of this correction.
    value_ = options.empty() ? 0 : std::clamp(value_, 0, (int)options.size() - 1);
    RefreshShownValue();
}

// The list and blocker are children of the canvas's object, not of this one, so they have to be
// closed explicitly.
void Dropdown::OnDisable() {
    Hide();
    Selectable::OnDisable();
}

void Dropdown::setValue(int v) { set(v, true); }
void Dropdown::SetValueWithoutNotify(int v) { set(v, false); }

void Dropdown::set(int v, bool notify) {
    v = options.empty() ? 0 : std::clamp(v, 0, (int)options.size() - 1);
    // Compared after clamping: with 3 options and value_ at 2, set(7) changes nothing and notifies
    // nobody.
    if (v == value_) return;
    value_ = v;
    RefreshShownValue();
    if (list_) labelItems();
    // Comes last, so listeners find the value, caption and rows already updated.
    if (notify) onValueChanged.Invoke(v);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (auto& t : texts) options.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    const OptionData* o = value_ >= 0 && value_ < (int)options.size() ? &options[(size_t)value_] : nullptr;
    if (Text* t = captionText.get()) t->text = o ? o->text : "";
    if (Image* i = captionImage.get()) {
        i->sprite = o ? o->image : nullptr;
        i->setEnabled(i->sprite != nullptr);
    }
}

void Dropdown::OnPointerClick(PointerEventData& e) {
    if (e.button == PointerButton::Left) Show();
}
void Dropdown::OnSubmit(BaseEventData&) { Show(); }
void Dropdown::OnCancel(BaseEventData&) { Hide(); }

namespace {
RectTransform* addRect(GameObject* g, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta, Vec2 at) {
    auto* rt = g->AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->sizeDelta = sizeDelta;
    rt->setAnchoredPosition(at);
    return rt;
}
}  // namespace

void Dropdown::Show() {
    // From here on there is at least one option, which the clamp of the row count to 1..n relies
    // on.
    if (list_ || !IsInteractable() || options.empty()) return;
    RectTransform* rt = GetComponent<RectTransform>();
    Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!canvas || !canvas->rectTransform()) return;
    GameObject* root = canvas->gameObject;

    // The dropdown's box in the canvas's space, measured from its lower-left corner.
    const Rect area = canvas->rectTransform()->rect();
    // Going through both matrices takes in rotation and scale between the dropdown and the canvas;
    // the min and max below put the corners back in order if an axis was flipped.
    const Mat4 toCanvas = glm::inverse(canvas->rectTransform()->localToCanvasWorld()) * rt->localToCanvasWorld();
    const Rect r = rt->rect();
    const Vec2 a = Vec2(toCanvas * Vec4(r.x, r.y, 0, 1)) - Vec2(area.x, area.y);
    const Vec2 b = Vec2(toCanvas * Vec4(r.x + r.width, r.y + r.height, 0, 1)) - Vec2(area.x, area.y);
    const Vec2 lo = glm::min(a, b), hi = glm::max(a, b);
    const float itemH = itemHeight > 0 ? itemHeight : std::max(1.f, hi.y - lo.y);

    // Below the dropdown when the list fits there or there is more room there than above.
    const int n = (int)options.size();
    const float below = lo.y, above = area.height - hi.y;
    // With 10 options of 30 pixels, 100 below and 250 above, the list opens upwards with floor(250
    // / 30) = 8 rows. If value_ is 7, first_ is 7 - 4 = 3, clamped to 2 so that the last row holds
    // option 9.
    const bool down = below >= itemH * (float)n || below >= above;
    const int shown = std::clamp((int)std::floor((down ? below : above) / itemH), 1, n);
    first_ = std::clamp(value_ - shown / 2, 0, n - shown);

    GameObject* blocker = GameObject::Create("Blocker", root);
    addRect(blocker, Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(0));
    blocker->AddComponent<Image>()->color = Color::clear();
    auto* close = blocker->AddComponent<Button>();
    close->transition = Transition::None;
    // The click listeners test this Ref before using it, so a click that arrives after the
    // dropdown is gone does nothing.
    Ref<Dropdown> self(this);
    close->onClick.AddListener([self] {
        if (self) self->Hide();
    });
    blocker_ = blocker;

    GameObject* list = GameObject::Create("Dropdown List", root);
    // The pivot is on the edge that touches the dropdown: the list's top when it opens down, its
    // bottom when it opens up.
    addRect(list, Vec2(0), Vec2(0), Vec2(0, down ? 1.f : 0.f), Vec2(hi.x - lo.x, itemH * (float)shown),
            Vec2(lo.x, down ? lo.y : hi.y));
    auto* background = list->AddComponent<Image>();
    background->color = listColor;
    if (auto* own = GetComponent<Image>()) {
        background->sprite = own->sprite;
        background->type = own->type;
    }
    auto* scroller = list->AddComponent<DropdownList>();
    scroller->owner = this;
    scroller->itemHeight = itemH;
    list_ = list;

    const Text* caption = captionText.get();
    items_.clear();
    for (int k = 0; k < shown; ++k) {
        GameObject* item = GameObject::Create("Item " + std::to_string(k), list);
        // Anchored along the list's top edge, so row 2 of 30-pixel rows starts 60 below it.
        addRect(item, Vec2(0, 1), Vec2(1, 1), Vec2(0.5f, 1), Vec2(0, itemH), Vec2(0, -itemH * (float)k));
        item->AddComponent<Image>();
        item->AddComponent<Button>()->onClick.AddListener([self, k] {
            if (self) self->choose(k);
        });
        GameObject* label = GameObject::Create("Item Label", item);
        addRect(label, Vec2(0), Vec2(1), Vec2(0.5f), Vec2(-20, 0), Vec2(0));
        auto* t = label->AddComponent<Text>();
        if (caption) {
            t->font = caption->font;
            t->fontSize = caption->fontSize;
            t->fontStyle = caption->fontStyle;
            t->color = caption->color;
        }
        t->alignment = TextAnchor::MiddleLeft;
        t->wrap = false;
        items_.emplace_back(item);
    }
    labelItems();
}

// Writes the rows from first_ and value_, so it must run after either changes while the list is
// open. A row past the end of the options is left blank.
void Dropdown::labelItems() {
    for (int k = 0; k < (int)items_.size(); ++k) {
        GameObject* item = items_[(size_t)k].get();
        if (!item) continue;
        const int i = first_ + k;
        if (auto* img = item->GetComponent<Image>()) img->color = i == value_ ? chosenItemColor : itemColor;
        if (auto* t = item->GetComponentInChildren<Text>()) t->text = i < (int)options.size() ? options[(size_t)i].text : "";
    }
}

void Dropdown::choose(int slot) {
    set(first_ + slot, true);
    Hide();
}

void Dropdown::scrollList(int steps) {
    if (!list_) return;
    // The last window ends at the last option: 10 options in 8 rows let first_ run from 0 to 2.
    // The inner max keeps the bound from going negative if options were removed meanwhile.
    first_ = std::clamp(first_ + steps, 0, std::max(0, (int)options.size() - (int)items_.size()));
    labelItems();
}

void Dropdown::Hide() {
    for (Ref<GameObject>* r : {&list_, &blocker_})
        if (GameObject* g = r->get()) {
            // Switched off first, so neither object receives events while its destruction is
            // pending. Empty references are skipped, so Hide may be called with nothing open.
            g->SetActive(false);
            Object::Destroy(g);
        }
    list_.reset();
    blocker_.reset();
    items_.clear();
}

void DropdownList::OnScroll(PointerEventData& e) {
    if (Dropdown* d = owner.get(); d && e.scrollDelta.y != 0) d->scrollList(e.scrollDelta.y > 0 ? -1 : 1);
}

void DropdownList::OnBeginDrag(PointerEventData&) { dragCarry_ = 0; }

// Dragging the list up brings later options into view.
void DropdownList::OnDrag(PointerEventData& e) {
    Dropdown* d = owner.get();
    if (!d || itemHeight <= 0) return;
    dragCarry_ += e.delta.y;
    // The cast drops the fraction and dragCarry_ keeps it: with 30-pixel rows, moves of 20 and 25
    // add up to 45, which gives one step and leaves 15.
    const int steps = (int)(dragCarry_ / itemHeight);
    if (steps == 0) return;
    dragCarry_ -= (float)steps * itemHeight;
    d->scrollList(steps);
}

}  // namespace vx
