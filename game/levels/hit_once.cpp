/*
 * Plays a sound on a matching collision but raises `hited` only when the source has stopped, so a
 * hit during the sound plays it again.
 */
#include "game/levels/hit_once.h"

#include "engine/io/register.h"
#include "engine/physics2d/collider2d.h"

namespace vx {

void HitOnce::OnCollisionEnter2D(const Collision2D& c) {
    if (hited || (!ColName.empty() && c.gameObject->name != ColName)) return;
    StartCoroutine(ring());
}

Seq HitOnce::ring() {
    if (!source || !HitSound) co_return;
    source->PlayOneShot(HitSound);
    co_await waitWhile([this] { return source && source->isPlaying(); });
    hited = true;
}

VX_COMPONENT(HitOnce)

}  // namespace vx
