#include "game/puzzles/morze.h"

#include <algorithm>

#include "engine/io/register.h"
#include "game/puzzles/code_lock.h"
#include "game/puzzles/door.h"

namespace vx {

void Morze::Start() {
    door = lock::doorByName();
    const size_t pairs = std::min(_letters.size(), _values.size());
    if (pairs == 0) return;
    for (int k = 0; k < kLetters; ++k) {
        const size_t i = (size_t)lock::draw(0, (int)pairs - 1);
        _word += _letters[i];
        if (_text) _text->text += _values[i] + " ";
    }
    // A slot already showing the letter wanted holds it: the player sees it entered,
    // and a slot that is never turned sends no change to write it.
    for (size_t k = 0; k < buttons.size(); ++k) lock::writeAt(current, (int)k, lock::textOf(buttons[k].get()));
}

void Morze::Check(int f) {
    if (f < 0 || (size_t)f >= buttons.size()) return;
    if (!lock::writeAt(current, f, lock::textOf(buttons[(size_t)f].get()))) return;
    if (_word.empty() || current != _word) return;
    lock::open(door.get(), false);
    setEnabled(false);
}

VX_COMPONENT(Morze)

}  // namespace vx
