/*
 * Switches the body's gravity scale between 3 and -3 and turns the y scale with it, on a jump
 * press while the character is grounded.
 */
#include "game/player/vvvvvv.h"

#include "engine/input/virtual_input.h"
#include "engine/io/register.h"

namespace vx {

void VVVVVV::Awake() {
    player = GetComponent<LegacyCharacter2D>();
    physx = GetComponent<Rigidbody2D>();
}

void VVVVVV::Update() {
    // A press in the air is dropped, not buffered, so gravity cannot flip again before the next
    // landing.
    if (!virtualInput().GetButtonDown("Jump") || !player || !player->grounded() || !physx) return;
    const float z = transform().localScale.z;
    if (gravity) {
        physx->setGravityScale(-3);
        transform().localScale = Vec3(1, -1, z);
        gravity = false;
    } else {
        physx->setGravityScale(3);
        transform().localScale = Vec3(1, 1, z);
        gravity = true;
    }
}

VX_COMPONENT(VVVVVV)

}  // namespace vx
