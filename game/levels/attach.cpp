/*
 * Parents the player to this object on contact, and unparents it when the contact ends or the
 * platform is disabled or destroyed.
 */
#include "game/levels/attach.h"

#include "engine/io/register.h"
#include "engine/physics2d/collider2d.h"

namespace vx {

void Attach::OnCollisionEnter2D(const Collision2D& c) {
    if (c.gameObject->CompareTag("Player")) c.gameObject->transform.SetParent(gameObject);
}

// Landing back on the platform in the frame that the old contact ended.
void Attach::OnCollisionStay2D(const Collision2D& c) {
    if (c.gameObject->CompareTag("Player") && c.gameObject->transform.parent() != &transform())
        c.gameObject->transform.SetParent(gameObject);
}

// The parent test matters when the player has already landed on another platform: a late exit from
// this one must not undo the new parenting.
void Attach::OnCollisionExit2D(const Collision2D& c) {
    if (c.gameObject->CompareTag("Player") && c.gameObject->transform.parent() == &transform())
        c.gameObject->transform.SetParent((GameObject*)nullptr);
}

void Attach::OnDisable() { letGo(); }
void Attach::OnDestroy() { letGo(); }

// Takes the child list before the loop, because SetParent changes it.
void Attach::letGo() {
    if (!gameObject) return;
    const auto children = transform().children();
    for (GameObject* g : children)
        if (g->CompareTag("Player")) g->transform.SetParent((GameObject*)nullptr);
}

VX_COMPONENT(Attach)

}  // namespace vx
