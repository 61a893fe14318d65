/*
 * One endless coroutine, begun at start, switches the object's collider and sprite together, while
 * the object itself stays active.
 */
#include "game/levels/drunk_platform.h"

#include "engine/io/register.h"
#include "engine/physics2d/collider2d.h"
#include "engine/render/sprite_renderer.h"

namespace vx {

void DrunkPlatform::Start() { StartCoroutine(blink()); }

Seq DrunkPlatform::blink() {
    // The wait comes first: with `_time` 1 the platform goes at second 1, returns at 2 and goes
    // again at 3.
    for (;;) {
        co_await wait(_time);
        show(false);
        co_await wait(_time);
        show(true);
    }
}

void DrunkPlatform::show(bool on) {
    if (auto* c = GetComponent<Collider2D>()) c->setEnabled(on);
    if (auto* s = GetComponent<SpriteRenderer>()) s->setEnabled(on);
}

VX_COMPONENT(DrunkPlatform)

}  // namespace vx
