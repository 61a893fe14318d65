/*
 * Keeps the slot's place in `symbols` as an index and rewrites the text from it after each step.
 */
#include "game/puzzles/slot_cycle.h"

#include <algorithm>

#include "engine/io/register.h"
#include "game/puzzles/code_lock.h"

namespace vx {

// Starts on the symbol the slot shows, else on the first.
void SlotCycle::Awake() {
    // With the default list, a text of "7" gives index 7, and a text not in the list is replaced
    // by "0".
    const auto at = text ? std::find(symbols.begin(), symbols.end(), text->text) : symbols.end();
    index = at == symbols.end() ? 0 : (int)(at - symbols.begin());
    show();
}

void SlotCycle::show() {
    if (text && !symbols.empty()) text->text = symbols[(size_t)index];
}

void SlotCycle::Next() {
    index = lock::step(index, 1, (int)symbols.size());
    show();
}

void SlotCycle::Prev() {
    index = lock::step(index, -1, (int)symbols.size());
    show();
}

VX_COMPONENT(SlotCycle)

}  // namespace vx
