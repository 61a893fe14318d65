/*
 * Destroys this object on collision with something carrying _tag, calling restartLevel first when
 * this object is the player.
 */
#include "game/levels/destroy_me.h"

#include "engine/io/register.h"
#include "engine/physics2d/collider2d.h"
#include "game/levels/restart.h"

namespace vx {

void DestroyMe::OnCollisionEnter2D(const Collision2D& c) {
    if (!c.gameObject || c.gameObject->tag != _tag) return;
    if (gameObject->CompareTag("Player")) restartLevel();
    Object::Destroy(gameObject);
}

VX_COMPONENT(DestroyMe)

}  // namespace vx
