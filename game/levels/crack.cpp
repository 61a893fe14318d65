/*
 * Breaks the figure when an object named "crackbrick" hits it: image and sound first, then
 * PlayerController::Death, the cracked sprite, and the _collider and Player2 objects switched on.
 * Awake keeps _collider off until then.
 */
#include "game/levels/crack.h"

#include "engine/io/register.h"
#include "engine/physics2d/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/player/player_controller.h"

namespace vx {

void Crack::Awake() {
    if (_collider) _collider->SetActive(false);
}

void Crack::OnCollisionEnter2D(const Collision2D& c) {
    if (c.gameObject->name != "crackbrick") return;
    if (img) img->SetActive(true);
    if (_source && sound) _source->PlayOneShot(sound);
    if (auto* pc = GetComponent<PlayerController>()) pc->Death();
    if (auto* s = GetComponentInChildren<SpriteRenderer>()) s->sprite = cracked;
    if (_collider) _collider->SetActive(true);
    if (Player2) Player2->SetActive(true);
}

VX_COMPONENT(Crack)

}  // namespace vx
