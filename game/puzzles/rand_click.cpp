/*
 * Keeps the slot's digit in `x`, mirrors it in a child text and notifies ReRandom.
 */
#include "game/puzzles/rand_click.h"

#include "engine/io/register.h"
#include "game/puzzles/code_lock.h"
#include "game/puzzles/re_random.h"

namespace vx {

void RandClick::Start() {
    txt = GetComponentInChildren<Text>(true);
    main = FindObjectOfType<ReRandom>();
    if (txt) txt->text = std::to_string(x);
}

void RandClick::Click() {
    x = lock::step(x, 1, 10);
    if (txt) txt->text = std::to_string(x);
    // Comes last because ReRandom::Check reads the new `x`.
    if (main) main->Check();
}

VX_COMPONENT(RandClick)

}  // namespace vx
