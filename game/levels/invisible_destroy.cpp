/*
 * Destroys `Object` when this one leaves view, provided it was in view before.
 */
#include "game/levels/invisible_destroy.h"

#include "engine/io/register.h"

namespace vx {

void InvisibleDestroy::OnBecameInvisible() {
    if (Seen && Object) Destroy(Object.get());
}

VX_COMPONENT(InvisibleDestroy)

}  // namespace vx
