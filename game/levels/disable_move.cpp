/*
 * Holds a piece kinematic until it touches something not tagged "Enemy", then removes the parent's
 * Boxes steering, makes the body dynamic and tags the piece "Brick".
 */
#include "game/levels/disable_move.h"

#include "engine/io/register.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "game/levels/boxes.h"

namespace vx {

void DisableMove::Start() {
    if (auto* b = GetComponent<Rigidbody2D>()) {
        b->setBodyType(RigidbodyType2D::Kinematic);
        // Without full contacts a kinematic body gets no collision callbacks from static or other
        // kinematic bodies, so land() would not run for them.
        b->setUseFullKinematicContacts(true);
    }
}

void DisableMove::OnCollisionStay2D(const Collision2D& c) { land(*c.gameObject); }

// Contacts come every step: once the steering is gone there is nothing left to do.
void DisableMove::land(const GameObject& other) {
    if (other.CompareTag("Enemy") || gameObject->CompareTag("Brick")) return;
    Transform* parent = transform().parent();
    // Pieces under one parent lose the steering together, though each turns dynamic on its own
    // contact.
    Boxes* steer = parent ? parent->gameObject->GetComponent<Boxes>() : nullptr;
    if (steer) Destroy(steer);
    if (auto* b = GetComponent<Rigidbody2D>()) b->setBodyType(RigidbodyType2D::Dynamic);
    gameObject->tag = "Brick";
}

VX_COMPONENT(DisableMove)

}  // namespace vx
