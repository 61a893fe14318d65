/*
 * A coroutine draws three digits, appends each to `code` and lights the dots that List holds for
 * it. Check rereads all the slots after a change and, on a match, opens the door, darkens the dots
 * and lets them drop.
 */
#include "game/puzzles/numbers_bulge.h"

#include "engine/core/log.h"
#include "engine/io/register.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/puzzles/code_lock.h"
#include "game/puzzles/door.h"

namespace vx {
namespace {
void show(const Ref<GameObject>& dot, const Asset<Sprite>& look) {
    if (!dot) return;
    if (auto* r = dot->GetComponent<SpriteRenderer>()) r->sprite = look;
}
}  // namespace

void NumbersBulge::Start() {
    door = lock::doorByName();
    if (List.size() < 10)
        Log::warning(gameObject->name + ": NumbersBulge has dots for " + std::to_string(List.size()) +
                     " digits of 10; the others show no dots");
    StartCoroutine(display());
}

void NumbersBulge::allOff() {
    for (auto& dot : allDots) show(dot, off);
}

Seq NumbersBulge::display() {
    int previous = -1;
    for (int left = kDigits; left > 0; --left) {
        // Zero is not in the range, so List[0] is not used here.
        const int d = lock::drawUnlike(1, 9, previous);
        code += std::to_string(d);
        allOff();
        // The digit is in `code` before this test: with a List of 8 entries, a 9 lights nothing
        // but still belongs to the code.
        if ((size_t)d < List.size())
            for (auto& dot : List[(size_t)d].Dots) show(dot, on);
        co_await waitReal(kShown);
        previous = d;
    }
    allOff();
}

// The slot number is ignored, because the whole row is joined again each time.
void NumbersBulge::Check(int) {
    current = lock::joined(text);
    if (current != code) return;
    lock::open(door.get(), true);
    allOff();
    // Only dots with a Rigidbody2D get gravity; the others stay where they are.
    for (auto& dot : allDots)
        if (dot)
            if (auto* body = dot->GetComponent<Rigidbody2D>()) body->setGravityScale(1);
    setEnabled(false);
}

VX_COMPONENT(NumbersBulge)

}  // namespace vx
