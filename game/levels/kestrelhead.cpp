/*
 * When the player walks in, shows the child of the same name on the player, plays the pick-up
 * sound and destroys itself.
 */
#include "game/levels/kestrelhead.h"

#include "engine/io/register.h"
#include "engine/physics2d/collider2d.h"

namespace vx {

void kestrelhead::OnTriggerEnter2D(Collider2D& other) {
    GameObject* g = other.gameObject;
    if (g->name != "Player") return;
    if (Transform* worn = g->transform.Find("kestrelhead")) worn->gameObject->SetActive(true);
    // The parent's source plays the sound, since one on this object would go with it.
    Transform* parent = transform().parent();
    if (auto* s = parent ? parent->gameObject->GetComponent<AudioSource>() : nullptr; s && PickSound) s->PlayOneShot(PickSound);
    Destroy(gameObject);
}

VX_COMPONENT(kestrelhead)

}  // namespace vx
