/*
 * Draws a three-digit code at start and shows it in the scene, then copies each changed slot into
 * the entry until both match, which opens the door and disables the component.
 */
#include "game/puzzles/destroyer_checker.h"

#include "engine/io/register.h"
#include "game/puzzles/code_lock.h"
#include "game/puzzles/door.h"

namespace vx {

void DestroyerChecker::Start() {
    door = lock::doorByName();
    for (size_t k = 0; k < 3; ++k) {
        // Digits start at 1, so the initial "000" differs from the code in all three places.
        const std::string d = std::to_string(lock::draw(1, 9));
        code += d;
        if (k < texts.size() && texts[k]) texts[k]->text = d;
    }
}

void DestroyerChecker::Check(int number) {
    const int k = number - 1;
    if (k < 0 || (size_t)k >= texts_buttons.size() || !texts_buttons[(size_t)k]) return;
    if (!lock::writeAt(current, k, texts_buttons[(size_t)k]->text)) return;
    if (current != code) return;
    lock::open(door.get(), true);
    setEnabled(false);
}

VX_COMPONENT(DestroyerChecker)

}  // namespace vx
