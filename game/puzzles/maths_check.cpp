#include "game/puzzles/maths_check.h"

#include "engine/io/register.h"
#include "game/puzzles/code_lock.h"
#include "game/puzzles/door.h"

namespace vx {

void MathsCheck::Start() {
    door = lock::sceneDoor();
    if (door) door->Close();
    x = lock::draw(1, 9);
    y = lock::draw(1, 9);
    z = lock::draw(1, 9);
    res = x + y * z;
    if (_text) _text->text = task(x, y, z);
}

void MathsCheck::Check(GameObject* result) {
    if (!result) return;
    // An answer of two slots reads as one number: the slots' texts in order.
    std::string answer;
    for (auto* t : result->GetComponentsInChildren<Text>(true)) answer += t->text;
    if (answer == std::to_string(res)) lock::open(door.get(), false);
}

VX_COMPONENT(MathsCheck)

}  // namespace vx
