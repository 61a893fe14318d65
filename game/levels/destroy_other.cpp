/*
 * Destroys the other object in a collision when it carries _tag; this one stays.
 */
#include "game/levels/destroy_other.h"

#include "engine/io/register.h"
#include "engine/physics2d/collider2d.h"

namespace vx {

void DestroyOther::OnCollisionEnter2D(const Collision2D& c) {
    if (c.gameObject->CompareTag(_tag)) Destroy(c.gameObject);
}

VX_COMPONENT(DestroyOther)

}  // namespace vx
