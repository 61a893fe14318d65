/*
 * Joins the button texts into one string and, once it equals a non-empty code, opens the scene's
 * door with sound and lets the buttons' bodies move under physics with mass 15.
 */
#include "game/puzzles/arrow_check.h"

#include "engine/io/register.h"
#include "engine/physics2d/rigidbody2d.h"
#include "game/puzzles/code_lock.h"
#include "game/puzzles/door.h"

namespace vx {

void ArrowCheck::Start() { door = lock::sceneDoor(); }

void ArrowCheck::Check() {
    current.clear();
    for (auto& b : text) current += lock::textOf(b.get());
    if (code.empty() || current != code) return;
    lock::open(door.get(), true);
    for (auto& b : text)
        if (b)
            if (auto* body = b->GetComponent<Rigidbody2D>()) {
                body->setIsKinematic(false);
                body->setMass(15);
            }
}

VX_COMPONENT(ArrowCheck)

}  // namespace vx
