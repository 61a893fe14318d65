/*
 * Joins the letter slots into one string and tests it against the answer first, then against the
 * words on the wall.
 */
#include "game/puzzles/alphabet.h"

#include "engine/io/register.h"
#include "engine/physics2d/rigidbody2d.h"
#include "game/puzzles/code_lock.h"
#include "game/puzzles/door.h"

namespace vx {

void Alphabet::Start() { door = lock::doorByName(); }

void Alphabet::Check() {
    current = lock::joined(texts);
    // An empty answer never counts as solved, even with empty slots.
    if (!correct.empty() && current == correct) {
        lock::dropSlots(texts);
        lock::open(door.get(), false);
        setEnabled(false);
    } else {
        // The loop goes on after a match, so entries sharing a word fall together.
        for (auto& entry : List) {
            if (entry.word != current) continue;
            entry.word = " ";  // a word that fell cannot match again
            // Once no longer kinematic, the body is moved by gravity.
            if (entry.gameObject)
                if (auto* body = entry.gameObject->GetComponent<Rigidbody2D>()) body->setIsKinematic(false);
        }
    }
    current.clear();
}

VX_COMPONENT(Alphabet)

}  // namespace vx
