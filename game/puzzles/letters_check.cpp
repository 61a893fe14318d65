/*
 * Compares the joined slot texts with `correct`; on a match it opens the door, disables itself and
 * fires onSolved.
 */
#include "game/puzzles/letters_check.h"

#include "engine/core/log.h"
#include "engine/io/register.h"
#include "game/puzzles/code_lock.h"
#include "game/puzzles/door.h"

namespace vx {

void LettersCheck::Start() { door = lock::doorByName(); }

void LettersCheck::Check() {
    current = lock::joined(texts);
    // An empty `correct` matches nothing, not even blank slots.
    if (!correct.empty() && current == correct) {
        Log::info("win");
        lock::dropSlots(texts);
        lock::open(door.get(), false);
        setEnabled(false);
        onSolved.Invoke();
    }
    current.clear();
}

VX_COMPONENT(LettersCheck)

}  // namespace vx
