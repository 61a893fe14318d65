#include "game/puzzles/doors_helper.h"

#include "engine/io/register.h"
#include "engine/physics2d/box_collider2d.h"
#include "game/puzzles/doors.h"

namespace vx {

void DoorsHelper::OnTriggerEnter2D(Collider2D& other) {
    // The player's other colliders (its feet, its reach) would enter the digit again.
    if (!other.gameObject->CompareTag("Player") || !isExactly<BoxCollider2D>(&other)) return;
    if (main) {
        main->Add(number);
        main->DisableTables();
    }
    Transform& player = other.gameObject->transform;
    player.setPosition({exit.x, exit.y, player.position().z});
}

VX_COMPONENT(DoorsHelper)

}  // namespace vx
