/*
 * Picks a random kind for the arrow, then slides it right by advancing x and recomputing the
 * position from origin on each physics step.
 */
#include "game/minigames/dance_arrow.h"

#include "engine/io/register.h"

namespace vx {

void DanceArrow::Start() {
    if (!Type.empty()) {
        Num = Engine::current().random.rangeExclusive(0, (int)Type.size());
        if (auto* r = GetComponent<SpriteRenderer>()) r->sprite = Type[(size_t)Num];
    }
    x = kStart;
    transform().setPosition(origin + Vec3(x, kHeight, 0));
}

void DanceArrow::FixedUpdate() {
    x += kStep;
    transform().setPosition(origin + Vec3(x, kHeight, 0));
    // From -4 to 4 at 0.03 a step takes about 267 steps.
    if (x >= kEnd) Object::Destroy(gameObject);
}

VX_COMPONENT(DanceArrow)

}  // namespace vx
