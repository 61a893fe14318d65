/*
 * Steps an index round the 26 letters and writes the matching letter into the child text after
 * each change.
 */
#include "game/puzzles/letter_button.h"

#include "engine/input/input.h"
#include "engine/io/register.h"
#include "game/puzzles/code_lock.h"

namespace vx {

void LetterButton::Start() {
    i = 0;
    show();
}

void LetterButton::show() {
    if (auto* t = GetComponentInChildren<Text>(true)) t->text = std::string(1, (char)('A' + i));
}

void LetterButton::Click() {
    i = lock::step(i, 1, kLetters);
    show();
}

void LetterButton::RightClick() {
    if (input().GetMouseButtonDown(1)) Back();
}

void LetterButton::Back() {
    // Going back from A wraps: 0 becomes 25, shown as Z.
    i = lock::step(i, -1, kLetters);
    show();
}

VX_COMPONENT(LetterButton)

}  // namespace vx
