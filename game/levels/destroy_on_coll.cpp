/*
 * Destroys this object when its trigger meets _tag or _tag2, taking a parent named "Player" with
 * it, adding a death and spawning the effects.
 */
#include "game/levels/destroy_on_coll.h"

#include "engine/io/register.h"
#include "engine/physics2d/collider2d.h"
#include "game/levels/death_zone.h"

namespace vx {

void DestroyOnColl::OnTriggerEnter2D(Collider2D& other) {
    const std::string& tag = other.gameObject->tag;
    // Untagged objects are turned away first, or a blank _tag2 would match them.
    if (tag.empty() || (tag != _tag && tag != _tag2)) return;
    if (Delete) Object::Destroy(other.gameObject);
    Kill();
}

void DestroyOnColl::Kill() {
    // Two things touched in one step, or a second caller: one death, not two.
    if (gameObject->destroyPending()) return;
    // Read once up front: both effects use it, and the second spawns after this object is marked
    // for destruction.
    const Vec3 at = transform().position();
    if (_tag == "Torpedo" && explosion) Instantiate(*explosion, at);
    Transform* parent = transform().parent();
    if (parent && parent->gameObject->name == "Player") Object::Destroy(parent->gameObject);
    addDeath();
    Object::Destroy(gameObject);
    if (particles) Instantiate(*particles, at);
}

VX_COMPONENT(DestroyOnColl)

}  // namespace vx
