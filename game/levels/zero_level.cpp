/*
 * Each time the player enters the trigger, the rooms, texts and player position are set from one
 * flag, which flips last. With the flag false, room0 shows and the label reads "Level 0"; the next
 * entry shows room1.
 */
#include "game/levels/zero_level.h"

#include "engine/io/register.h"
#include "engine/physics2d/collider2d.h"
#include "engine/ui/text.h"

namespace vx {

void ZeroLevel::OnTriggerEnter2D(Collider2D& other) {
    if (!other.gameObject->CompareTag("Player")) return;
    if (room0) room0->SetActive(!entered);
    if (room1) room1->SetActive(entered);
    if (LevelNum) LevelNum->text = entered ? "Level 1" : "Level 0";
    if (text) text->text = entered ? "A - left \nD - right \nR - restart \nSPACE - jump" : "You found first easter egg in game!";
    if (Player) Player->transform.setPosition({-7.76f, -2.24f, Player->transform.position().z});
    entered = !entered;
}

VX_COMPONENT(ZeroLevel)

}  // namespace vx
