/*
 * Shows three random arrows and stores the opposite of each as the code. The entry starts from the
 * input buttons' current states, and Check rewrites one digit per change until it matches.
 */
#include "game/puzzles/inv_check.h"

#include "engine/core/log.h"
#include "engine/io/register.h"
#include "game/puzzles/code_lock.h"
#include "game/puzzles/door.h"
#include "game/puzzles/inv_button.h"

namespace vx {

void InvCheck::Start() {
    door = lock::doorByName();
    if (codes.size() < (size_t)kSlots || buttons.size() < (size_t)kSlots) {
        // Returning here leaves code empty, which Check refuses to match.
        Log::warning(gameObject->name + ": InvCheck needs three shown and three input arrows");
        return;
    }
    // Lies outside the states 0 to 7, so the first slot has no neighbour to avoid.
    int previous = -1;
    for (size_t k = 0; k < (size_t)kSlots; ++k) {
        InvButton* input = buttons[k].get();
        int r = previous;
        // Never the neighbour's arrow, and never an input that already shows its answer.
        while (r == previous || (input && r == input->alt)) r = lock::draw(0, InvButton::kStates - 1);
        code += std::to_string(r);
        current += std::to_string(input ? input->spr : 0);
        if (codes[k]) codes[k]->Set(r);
        previous = r;
    }
    // Turns each shown state into the answer expected of the input: a shown 2 becomes 5.
    for (char& d : code) d = (char)('0' + (InvButton::kStates - 1) - (d - '0'));
}

void InvCheck::Check(int f) {
    if (f < 0 || (size_t)f >= buttons.size() || !buttons[(size_t)f]) return;
    if (!lock::writeAt(current, f, std::to_string(buttons[(size_t)f]->spr))) return;
    if (code.empty() || current != code) return;
    lock::open(door.get(), false);
    setEnabled(false);
}

VX_COMPONENT(InvCheck)

}  // namespace vx
