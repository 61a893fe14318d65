/*
 * Moves a player who enters the trigger to the set x; y and z are written back as they were.
 */
#include "game/levels/invert_pos.h"

#include "engine/io/register.h"
#include "engine/physics2d/collider2d.h"

namespace vx {

void InvertPos::OnTriggerEnter2D(Collider2D& other) {
    GameObject* g = other.gameObject;
    if (!g->CompareTag("Player")) return;
    Vec3 p = g->transform.position();
    p.x = (float)x;
    g->transform.setPosition(p);
}

VX_COMPONENT(InvertPos)

}  // namespace vx
