/*
 * Draws four digits, builds a grid of alternating pieces, and each frame compares the slots with
 * the shown text. A match opens the door silently and disables the component, which ends the
 * polling.
 */
#include "game/puzzles/generate_fence.h"

#include <cmath>

#include "engine/io/register.h"
#include "game/puzzles/code_lock.h"
#include "game/puzzles/door.h"

namespace vx {

void GenerateFence::Start() {
    door = lock::doorByName();
    code1 = lock::draw(0, 9);
    code2 = lock::draw(0, 9);
    code3 = lock::draw(0, 9);
    code4 = lock::draw(0, 9);
    if (text)
        text->text = std::to_string(code1) + " " + std::to_string(code2) + " " + std::to_string(code3) + " " +
                     std::to_string(code4);
    build();
}

void GenerateFence::build() {
    minY = y;
    // A fractional count rounds up: 2.5 gives 3 columns.
    const int columns = countX > 0 ? (int)std::ceil(countX) : 0;
    const int rows = countY > 0 ? (int)std::ceil(countY) : 0;
    for (int c = 0; c < columns; ++c) {
        x += step;
        for (int r = 0; r < rows; ++r) {
            y += step;
            const Asset<Prefab>& piece = pr ? first : second;
            if (piece) Instantiate(*piece, Vec3(x, y, 0));
            pr = !pr;
        }
        y = minY;
        // With an even number of rows this extra flip staggers the columns: two rows give first,
        // second, then second, first.
        pr = !pr;
    }
}

void GenerateFence::Update() {
    // The separator must match the one Start puts between the digits.
    if (!text || lock::joined(code, " ") != text->text) return;
    lock::open(door.get(), false);
    setEnabled(false);
}

VX_COMPONENT(GenerateFence)

}  // namespace vx
