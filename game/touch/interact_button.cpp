#include "game/touch/interact_button.h"

#include "engine/core/register.h"

namespace vx {

namespace {
bool* pulseFor(Key k) {
    switch (k) {
        case Key::W: return &InteractButton::simulateUp;
        case Key::S: return &InteractButton::simulateDown;
        case Key::A: return &InteractButton::simulateLeft;
        case Key::D: return &InteractButton::simulateRight;
        default: return nullptr;
    }
}
bool* holdFor(Key k) {
    switch (k) {
        case Key::W: return &InteractButton::holdUp;
        case Key::S: return &InteractButton::holdDown;
        case Key::A: return &InteractButton::holdLeft;
        case Key::D: return &InteractButton::holdRight;
        default: return nullptr;
    }
}
}  // namespace

void InteractButton::pressDirection(Key k) {
    if (auto* p = pulseFor(k)) *p = true;
    if (auto* h = holdFor(k)) *h = true;
}

void InteractButton::releaseDirection(Key k) {
    if (auto* h = holdFor(k)) *h = false;
}

void InteractButton::clearPulses() {
    simulateE = simulateUp = simulateDown = simulateLeft = simulateRight = simulateT = false;
    SimulateNumber.fill(false);
}

void InteractButton::clearAll() {
    clearPulses();
    holdUp = holdDown = holdLeft = holdRight = false;
    // Refused in hardware mode; that is fine.
    virtualInput().SetAxis("Horizontal", 0);
    virtualInput().SetAxis("Vertical", 0);
}

void InteractButton::OnEnable() { endOfFrame_ = Engine::current().onEndOfFrame.add([] { clearPulses(); }); }
void InteractButton::OnDisable() { Engine::current().onEndOfFrame.remove(endOfFrame_); }

// The class's own scene hook, there from program start with or without an overlay:
// no key of the last scene is still down in the new one.
static StartHook sceneLoadClearing([](Engine& e) { e.sceneLoaded.add([](const Scene&) { InteractButton::clearAll(); }); });

VX_COMPONENT(InteractButton)

}  // namespace vx
