#include "game/puzzles/door_change.h"

#include "engine/io/register.h"
#include "engine/physics2d/rigidbody2d.h"
#include "game/puzzles/another_door.h"
#include "game/puzzles/door.h"

namespace vx {

void DoorChange::Update() {
    if (transform().position().x < AnotherDoor::kBrokenX || name() != "door1") return;
    // Once removed the box is gone; the later frames find nothing to remove.
    if (auto* box = solidBox(*gameObject)) Object::Destroy(box);
    if (auto* body = GetComponent<Rigidbody2D>()) body->setConstraints(RigidbodyConstraints2D::FreezeAll);
}

VX_COMPONENT(DoorChange)

}  // namespace vx
