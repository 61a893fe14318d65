/*
 * Start draws three entries from List, adding each number to `code` and each letter to the clue;
 * Check compares the joined slots with `code`.
 */
#include "game/puzzles/vertexes.h"

#include "engine/io/register.h"
#include "game/puzzles/code_lock.h"
#include "game/puzzles/door.h"

namespace vx {

void Vertexes::Start() {
    door = lock::doorByName();
    if (List.empty()) return;
    for (int k = 0; k < kPicks; ++k) {
        const VertexEntry& pick = List[(size_t)lock::draw(0, (int)List.size() - 1)];
        code += std::to_string(pick.number);
        if (text) text->text += " " + pick.letter;
    }
}

void Vertexes::Check() {
    current = lock::joined(texts);
    // An empty List leaves `code` empty, which must not match blank slots.
    if (code.empty() || current != code) return;
    lock::open(door.get(), false);
    setEnabled(false);
}

VX_COMPONENT(Vertexes)

}  // namespace vx
