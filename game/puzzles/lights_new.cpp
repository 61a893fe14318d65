/*
 * Start launches a coroutine that draws the digits one by one, appends each to `code` and lights
 * its lamps. Check joins the slot texts and opens the door when they equal `code`.
 */
#include "game/puzzles/lights_new.h"

#include "engine/io/register.h"
#include "game/puzzles/code_lock.h"
#include "game/puzzles/door.h"

namespace vx {

// Lamp index i is worth i + 1, so 7 is {0, 1, 3} = 1 + 2 + 4 or {2, 3} = 3 + 4. Digits 8 and 9
// have one pattern each, and a digit outside 5..9 lights nothing.
std::vector<int> Lights_new::pattern(int d, bool alternative) {
    switch (d) {
        case 5: return alternative ? std::vector<int>{0, 3} : std::vector<int>{1, 2};
        case 6: return alternative ? std::vector<int>{1, 3} : std::vector<int>{0, 1, 2};
        case 7: return alternative ? std::vector<int>{2, 3} : std::vector<int>{0, 1, 3};
        case 8: return {0, 2, 3};
        case 9: return {1, 2, 3};
    }
    return {};
}

void Lights_new::Start() {
    door = lock::doorByName();
    StartCoroutine(display());
}

void Lights_new::light(const std::vector<int>& lit) {
    if (mode.size() < 2) return;
    // All lamps go dark first, so none stays lit from the digit before.
    for (auto& lamp : Lamps)
        if (lamp) lamp->sprite = mode[0];
    for (int i : lit)
        if ((size_t)i < Lamps.size() && Lamps[(size_t)i]) Lamps[(size_t)i]->sprite = mode[1];
}

Seq Lights_new::display() {
    int previous = -1;
    for (int left = kDigits; left > 0; --left) {
        light({});
        const int d = lock::drawUnlike(5, 9, previous);
        code += std::to_string(d);
        const bool hasAlternative = d <= 7;
        light(pattern(d, hasAlternative && lock::draw(0, 1) == 1));
        co_await wait(kShown);
        previous = d;
    }
    light({});
}

void Lights_new::Check() {
    current = lock::joined(texts);
    if (current != code) return;
    lock::open(door.get(), false);
    setEnabled(false);
}

VX_COMPONENT(Lights_new)

}  // namespace vx
