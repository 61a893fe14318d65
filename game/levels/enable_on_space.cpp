/*
 * Polls for any key press, shows `obj` and disables itself, so it fires once.
 */
#include "game/levels/enable_on_space.h"

#include "engine/input/input.h"
#include "engine/io/register.h"

namespace vx {

void EnableOnSpace::Update() {
    if (!input().anyKeyDown()) return;
    if (obj) obj->SetActive(true);
    setEnabled(false);
}

VX_COMPONENT(EnableOnSpace)

}  // namespace vx
