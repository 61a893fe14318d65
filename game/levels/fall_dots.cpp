/*
 * A half-second timer moves the index `i` on, and Update eases the row at that index toward its
 * end. Rows before it are no longer moved, so each has about half a second of its own. After the
 * last one the timer stops and the lock is enabled.
 */
#include "game/levels/fall_dots.h"

#include "engine/core/log.h"
#include "engine/io/register.h"

namespace vx {

void FallDots::Start() {
    if ((int)raws.size() < kRows || (int)ends.size() < kRows)
        Log::warning("FallDots: " + name() + " needs seven rows and seven ends; the missing ones stay put");
    InvokeRepeating([this] { step(); }, 0.5f, 0.5f);
}

void FallDots::step() {
    // `i` starts at -1, so row 0 begins at 0.5 s and row 6 at 3.5 s; the tick at 4 s finds `i` at
    // 6 and wakes the lock.
    if (i != kRows - 1) {
        ++i;
        return;
    }
    CancelInvoke();
    // The lock belongs to the code locks; it is reached by its name.
    if (Component* lock = gameObject->GetComponent(kLock)) lock->setEnabled(true);
    else Log::warning("FallDots: no " + std::string(kLock) + " on " + name());
}

void FallDots::Update() {
    if (i < 0 || i >= kRows || (size_t)i >= raws.size() || (size_t)i >= ends.size()) return;
    GameObject *row = raws[(size_t)i].get(), *end = ends[(size_t)i].get();
    if (!row || !end) return;
    const Vec3 p = row->transform.position();
    row->transform.setPosition(p + (end->transform.position() - p) * (Time::deltaTime() * transitionSpeed));
}

VX_COMPONENT(FallDots)

}  // namespace vx
