/*
 * Mutes the music at start and gives it back when the player touches this object, which also
 * stills the bird, swaps its sprite, shows the head and stops its sound.
 */
#include "game/levels/kestrel.h"

#include "engine/io/register.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"

namespace vx {

void Kestrel::Start() {
    if (GameObject* m = GameObject::Find("MusicManager")) Music = m->GetComponent<AudioSource>();
    if (Music) Music->mute = true;
}

void Kestrel::OnCollisionEnter2D(const Collision2D& c) {
    if (!c.gameObject->CompareTag("Player")) return;
    if (Vorrel) {
        // A running animator could write its own frame over the dead sprite, so it is switched off
        // first.
        if (auto* a = Vorrel->GetComponent<Animator>()) a->setEnabled(false);
        if (auto* s = Vorrel->GetComponent<SpriteRenderer>()) s->sprite = Dead;
    }
    if (auto* box = GetComponent<BoxCollider2D>()) box->setEnabled(false);
    if (Head) Head->SetActive(true);
    if (Source) Source->Stop();
    if (Music) Music->mute = false;
}

VX_COMPONENT(Kestrel)

}  // namespace vx
