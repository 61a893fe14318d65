/*
 * Turns key, mouse, touch and controller events into state the game can poll: held keys, one-frame
 * presses and releases, axes and named buttons. beginFrame clears the one-frame state, so a
 * frame's events must arrive after it and before the game reads. Keyboard and controller state
 * stay apart in keys_ and padKeys_ and meet in setHeld, which records a press or release only when
 * the combined state changes. Only the first controller in pads_ drives keys. Mouse and touch can
 * stand in for each other, with pointer id -1 marking the finger made from the mouse.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/input/gamepad.h"

namespace vx {

namespace {
// Indexed by Key's value, so the order must follow the enum; the assertion below catches a missing
// name but not two swapped ones.
const char* const kKeyNames[] = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "Keypad0", "Keypad1", "Keypad2", "Keypad3", "Keypad4", "Keypad5", "Keypad6", "Keypad7", "Keypad8", "Keypad9",
    "KeypadEnter", "KeypadPlus", "KeypadMinus", "KeypadMultiply", "KeypadDivide", "KeypadPeriod",
    "Space", "Return", "Escape", "Backspace", "Tab", "Delete", "Insert", "Home", "End", "PageUp", "PageDown",
    "LeftArrow", "RightArrow", "UpArrow", "DownArrow",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Minus", "Equals", "LeftBracket", "RightBracket", "Backslash", "Semicolon", "Quote", "Comma", "Period", "Slash", "BackQuote",
    "Print", "CapsLock",
    "Mouse0", "Mouse1", "Mouse2",
};
static_assert(sizeof(kKeyNames) / sizeof(kKeyNames[0]) == (size_t)Key::Count, "a key without a name");

struct AxisKeys {
    const char* name;
    Key keys[4];  // two that push towards -1, then two towards 1
};
// The position in this table is also the index into smooth_, and the loops over it count to 3, so
// a new axis must change those as well.
constexpr AxisKeys kAxes[] = {{"Horizontal", {Key::LeftArrow, Key::A, Key::RightArrow, Key::D}},
                              {"Vertical", {Key::DownArrow, Key::S, Key::UpArrow, Key::W}},
                              {"AntiHorizontal", {Key::RightArrow, Key::D, Key::LeftArrow, Key::A}}};
int axisIndex(const std::string& name) {
    for (int i = 0; i < 3; ++i)
        if (name == kAxes[i].name) return i;
    return -1;
}
// Gives -1, 0 or 1: two keys for the same way count once, and opposite ways held together cancel
// out.
float axisValue(const Input& in, const AxisKeys& a) {
    return (in.GetKey(a.keys[2]) || in.GetKey(a.keys[3]) ? 1.f : 0.f) - (in.GetKey(a.keys[0]) || in.GetKey(a.keys[1]) ? 1.f : 0.f);
}
const AxisKeys* axisKeys(const std::string& name) {
    const int i = axisIndex(name);
    return i < 0 ? nullptr : &kAxes[i];
}
// Axis smoothing as players know it: 3 units per second towards the target, snapping through zero.
constexpr float kSensitivity = 3.f, kGravity = 3.f;
// Scales mouse movement and scrolling alike: a move of 20 reads as 2.
constexpr float kMouseSensitivity = 0.1f;
}  // namespace

const char* keyName(Key k) {
    int i = (int)k;
    return i >= 0 && i < (int)Key::Count ? kKeyNames[i] : "None";
}

// The argument only selects the overload by its type; its value is not used.
std::span<const char* const> enumNames(Key) { return kKeyNames; }

Key keyFromName(const std::string& name) {
    // Starts past "None", so that name and an unknown one both end at Key::None.
    for (int i = 1; i < (int)Key::Count; ++i)
        if (name == kKeyNames[i]) return (Key)i;
    return Key::None;
}

bool Input::anyKey() const {
    return std::any_of(held_.begin(), held_.end(), [](bool b) { return b; }) || !touches_.empty();
}

const Touch* Input::touchById(int id) const {
    for (auto& t : touches_)
        if (t.fingerId == id) return &t;
    return nullptr;
}

void Input::beginFrame(float dt) {
    down_.fill(false);
    padDown_.fill(false);
    up_.fill(false);
    anyDown_ = anyDownTouch_ = false;
    text_.clear();
    scroll_ = {0, 0};
    // Covers the movement between the previous beginFrame and this one; a move that arrives later
    // counts in the next frame's delta.
    mouseDelta_ = mouse_ - lastMouse_;
    lastMouse_ = mouse_;
    // Finished touches stay listed until here so that the game can see their last phase for a
    // frame.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
    }
    advanceAxes(dt);
}

void Input::advanceAxes(float dt) {
    smoothed_ = true;
    for (int i = 0; i < 3; ++i) {
        const float target = axisValue(*this, kAxes[i]);
        float& v = smooth_[(size_t)i];
        // Without the snap a reversal would first have to unwind. With dt = 0.05 and v at 0.6,
        // switching from right to left gives 0, then -0.15, instead of 0.45.
        if (target != 0 && v != 0 && (target > 0) != (v > 0)) v = 0;  // snap on reversal
        v = target == 0 ? moveTowards(v, 0, kGravity * dt) : moveTowards(v, target, kSensitivity * dt);
    }
}

// Takes the combined state of keyboard and controller. A repeated press while held raises no new
// edge, and a press and release within one frame leave both down_ and up_ set.
void Input::setHeld(int i, bool held, bool byController) {
    if (held && !held_[i]) {
        down_[i] = true;
        padDown_[i] = byController;
        anyDown_ = true;
    }
    if (!held && held_[i]) up_[i] = true;
    held_[i] = held;
}

void Input::keyEvent(Key k, bool pressed) {
    int i = (int)k;
    if (i <= 0 || i >= (int)Key::Count) return;
    keys_[i] = pressed;
    // Letting go on the keyboard is no release while the controller still holds the same key.
    setHeld(i, pressed || padKeys_[i]);
}

static_assert(kPadParts <= 32, "a controller's parts fit one mask");

const Input::Pad* Input::findPad(long id) const {
    for (const Pad& p : pads_)
        if (p.id == id) return &p;
    return nullptr;
}

void Input::padAdded(long id, const std::string& name) {
    if (findPad(id)) return;
    if (pads_.size() >= kMaxPads) {
        Log::warning("Controller ignored (" + std::to_string(kMaxPads) + " already connected): " + name);
        return;
    }
    // New controllers go to the back, so the one already driving keeps driving.
    pads_.push_back({id, name, 0});
    Log::info("Controller connected: " + name + (pads_.size() == 1 ? " (drives the game)" : ""));
}

void Input::padRemoved(long id) {
    const Pad* p = findPad(id);
    if (!p) return;
    // Logged before the erase, which leaves p pointing at another controller or past the end.
    Log::info("Controller disconnected: " + p->name);
    pads_.erase(pads_.begin() + (p - pads_.data()));
    // If the driving controller went, the next one takes over with the parts it holds now; with
    // none left, the controller's keys are let go.
    updatePadKeys();
}

void Input::setPadParts(long id, unsigned parts) {
    auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == id; });
    if (it == pads_.end()) return;
    // Only a part newly pressed counts, on whichever controller; letting go or holding does not.
    if (parts & ~it->parts) padLast_ = true;
    it->parts = parts;
    // The others' parts are still stored above, ready for when one of them moves to the front.
    if (it == pads_.begin()) updatePadKeys();
}

void Input::padButton(long id, PadButton b, bool pressed) {
    const Pad* p = findPad(id);
    if (!p || (int)b < 0 || (int)b >= kPadButtons) return;
    const unsigned bit = 1u << padPart(b);
    setPadParts(id, pressed ? p->parts | bit : p->parts & ~bit);
}

void Input::padAxis(long id, PadAxis a, float v) {
    const Pad* p = findPad(id);
    if (!p || (int)a < 0 || (int)a >= kPadAxes) return;
    // NaN and infinity count as a centred stick.
    v = std::isfinite(v) ? std::clamp(v, -1.f, 1.f) : 0.f;
    const float dz = PadLayout::get().stickDeadZone;
    unsigned parts = p->parts;
    for (bool positive : {false, true}) {
        const unsigned bit = 1u << padPart(a, positive);
        const float push = positive ? v : -v;
        // Two thresholds keep the key steady. With a dead zone of 0.25, the part turns on above
        // 0.25 and off at 0.125 or less; at 0.2 it stays as it was.
        const bool on = push > dz || ((parts & bit) && push > dz / 2);
        parts = on ? parts | bit : parts & ~bit;
    }
    setPadParts(id, parts);
}

// The keys of the driving controller, from its parts and the layout; a key that
// changes is pressed or let go as a keyboard key would be.
void Input::updatePadKeys() {
    std::array<bool, (size_t)Key::Count> now{};
    if (!pads_.empty())
        for (int part = 0; part < kPadParts; ++part)
            if (pads_.front().parts & (1u << part)) now[(size_t)PadLayout::get().keys[(size_t)part]] = true;
    // Parts without a key all land in slot 0, which is Key::None and must never count as held.
    now[0] = false;
    for (int i = 1; i < (int)Key::Count; ++i)
        if (now[i] != padKeys_[i]) {
            padKeys_[i] = now[i];
            // Several parts may share a key, which stays down until the last of them is let go and
            // the keyboard does not hold it either.
            setHeld(i, keys_[i] || now[i], now[i]);
        }
}

void Input::mouseMove(Vec2 p) {
    mouse_ = p;
    // A mouse-made finger moves only while the left button is down, since it exists only between
    // press and release.
    if (touchesAsMouse && GetMouseButton(0)) touchMove(-1, p);
}

void Input::mouseButton(int b, bool pressed) {
    if (b < 0 || b > 2) return;
    keyEvent(Key(int(Key::Mouse0) + b), pressed);
    if (touchesAsMouse && b == 0) {
        if (pressed) touchDown(-1, mouse_);
        else touchUp(-1, mouse_);
    }
}

void Input::scroll(Vec2 d) { scroll_ += d; }
void Input::text(const std::string& s) { text_ += s; }

void Input::touchDown(long pid, Vec2 pos) {
    padLast_ = false;
    // A second press of a pointer already down means its release never came, so the old touch ends
    // first and frees its id.
    if (fingerIds_.count(pid)) touchUp(pid, pos);
    // Takes the lowest free id: with 0 and 1 down, lifting 0 makes the next finger 0 again. When
    // none is free the touch is dropped, and its later moves and release find no entry.
    auto free = std::find(idTaken_.begin(), idTaken_.end(), false);
    if (free == idTaken_.end()) return;
    *free = true;
    int id = int(free - idTaken_.begin());
    fingerIds_[pid] = id;
    touches_.push_back({id, TouchPhase::Began, pos, {0, 0}, pos});
    anyDown_ = anyDownTouch_ = true;
    // The first finger also drives the mouse, as on a phone.
    if (simulateMouseWithTouches && id == 0 && pid != -1) {
        mouse_ = pos;
        keyEvent(Key::Mouse0, true);
    }
}

void Input::touchMove(long pid, Vec2 pos) {
    auto it = fingerIds_.find(pid);
    if (it == fingerIds_.end()) return;
    for (auto& t : touches_)
        if (t.fingerId == it->second && t.phase != TouchPhase::Ended) {
            // Adds up, because several moves can arrive in one frame.
            t.deltaPosition += pos - t.position;
            t.position = t.rawPosition = pos;
            // Began is kept for its whole frame, so a finger that lands and moves at once is still
            // seen to land.
            if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
        }
    if (simulateMouseWithTouches && it->second == 0 && pid != -1) mouse_ = pos;
}

void Input::touchUp(long pid, Vec2 pos, bool canceled) {
    auto it = fingerIds_.find(pid);
    if (it == fingerIds_.end()) return;
    int id = it->second;
    fingerIds_.erase(it);
    // The id is free at once, though the ended touch stays listed until beginFrame; a new touch in
    // the same frame can therefore share its id.
    idTaken_[(size_t)id] = false;
    for (auto& t : touches_)
        if (t.fingerId == id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) {
            t.deltaPosition += pos - t.position;
            t.position = t.rawPosition = pos;
            t.phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
        }
    if (simulateMouseWithTouches && id == 0 && pid != -1) {
        mouse_ = pos;
        keyEvent(Key::Mouse0, false);
    }
}

// Lets go of everything with the usual release edges, and the touches end as Canceled. keys_ and
// the controllers' parts are cleared first, so that neither still holds a key when the edges are
// raised.
void Input::releaseAll() {
    keys_.fill(false);
    for (Pad& p : pads_) p.parts = 0;
    updatePadKeys();
    for (int i = 1; i < (int)Key::Count; ++i) setHeld(i, false);
    // Loops over a copy, because touchUp erases from fingerIds_.
    for (auto& [pid, id] : std::map<long, int>(fingerIds_)) touchUp(pid, mouse_, true);
}

float Input::rawAxis(const std::string& name) const {
    if (auto* k = axisKeys(name)) return axisValue(*this, *k);
    if (name == "Mouse X") return mouseDelta_.x * kMouseSensitivity;
    if (name == "Mouse Y") return mouseDelta_.y * kMouseSensitivity;
    if (name == "Mouse ScrollWheel") return scroll_.y * kMouseSensitivity;
    return 0;
}

float Input::GetAxisRaw(const std::string& name) const { return rawAxis(name); }

float Input::GetAxis(const std::string& name) const {
    const int i = axisIndex(name);
    // The smoothed value exists once beginFrame has run; before that, and after ResetInputAxes,
    // the raw value is given. The mouse axes are not smoothed.
    return i >= 0 && smoothed_ ? smooth_[(size_t)i] : rawAxis(name);
}

namespace {
// The keys of a named button, from a fixed table: a read neither allocates nor
// builds anything.
std::span<const Key> buttonKeys(const std::string& name) {
    struct Button {
        const char* name;
        Key keys[3];
        size_t n;
    };
    static constexpr Button kButtons[] = {{"Jump", {Key::Space}, 1},
                                          {"Fire1", {Key::LeftControl, Key::Mouse0}, 2},
                                          {"Fire2", {Key::LeftAlt, Key::Mouse1}, 2},
                                          {"Submit", {Key::Return, Key::KeypadEnter, Key::Space}, 3},
                                          {"Cancel", {Key::Escape}, 1}};
    // The count n keeps the unfilled slots of keys out of the result. The spans point into static
    // tables, so they stay valid after the return.
    for (const Button& b : kButtons)
        if (name == b.name) return {b.keys, b.n};
    // An axis name works as a button too, made of all four of its keys.
    if (auto* k = axisKeys(name)) return k->keys;
    return {};
}
// Any of a button's keys passes `test`. (Not std::ranges: the web toolchain's
// library has no range algorithms.)
template <class Test>
bool anyButtonKey(const std::string& button, Test test) {
    auto keys = buttonKeys(button);
    return std::any_of(keys.begin(), keys.end(), test);
}
}  // namespace

bool Input::GetButton(const std::string& name) const {
    return anyButtonKey(name, [&](Key k) { return GetKey(k); });
}
// Each key counts by itself: pressing Space while Return is held is a new "Submit" press.
bool Input::GetButtonDown(const std::string& name) const {
    return anyButtonKey(name, [&](Key k) { return GetKeyDown(k); });
}
bool Input::GetButtonDownFromController(const std::string& name) const {
    // padDown_ is set per key, so a press of another of the button's keys on the keyboard does not
    // count.
    return anyButtonKey(name, [&](Key k) { return GetKeyDown(k) && padDown_[(size_t)k]; });
}
bool Input::GetButtonUp(const std::string& name) const {
    return anyButtonKey(name, [&](Key k) { return GetKeyUp(k); });
}

// Unlike releaseAll, this raises no release edges and leaves the touches alone. A key still held
// physically reads as up until another press event arrives for it.
void Input::ResetInputAxes() {
    smooth_.fill(0);
    smoothed_ = false;
    down_.fill(false);
    padDown_.fill(false);
    up_.fill(false);
    held_.fill(false);
    keys_.fill(false);
    padKeys_.fill(false);
    // A controller part still held must be let go and pressed again to count.
    for (Pad& p : pads_) p.parts = 0;
}

}  // namespace vx
