/*
 * Draws four values from 1 to 6, shows each as a sprite, and opens the door silently when the
 * slots' joined text equals them. Success also activates Mover and disables the component.
 */
#include "game/puzzles/edges.h"

#include "engine/io/register.h"
#include "game/puzzles/code_lock.h"
#include "game/puzzles/door.h"

namespace vx {

void Edges::Start() {
    door = lock::doorByName();
    for (size_t k = 0; k < (size_t)kShapes; ++k) {
        const int v = lock::draw(1, 6);
        code += std::to_string(v);
        // The digit has already joined the code, so a missing image does not shorten it.
        if (k >= _imgs.size() || !_imgs[k]) continue;
        SpriteRenderer& img = *_imgs[k];
        if ((size_t)v <= codes.size()) img.sprite = codes[(size_t)v - 1];
        const bool mirror = mayMirror(v);
        img.flipX = mirror && lock::draw(0, 1) == 1;
        img.flipY = mirror && lock::draw(0, 1) == 1;
    }
}

void Edges::Check() {
    input = lock::joined(texts);
    if (input != code) return;
    if (Mover) Mover->SetActive(true);
    lock::open(door.get(), false);
    setEnabled(false);
}

VX_COMPONENT(Edges)

}  // namespace vx
