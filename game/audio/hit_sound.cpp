/*
 * Answers a collision with a random clip and can remove itself afterwards.
 */
#include "game/audio/hit_sound.h"

#include "engine/core/log.h"
#include "engine/io/register.h"
#include "engine/physics2d/collider2d.h"

namespace vx {

void HitSound::Awake() { _source = GetComponent<AudioSource>(); }

void HitSound::OnCollisionEnter2D(const Collision2D& c) {
    GameObject* other = c.gameObject;
    if (!other || other->CompareTag("Player") || !_source || Sounds.empty()) return;
    Random& random = Engine::current().random;
    if (Pitcher) _source->pitch = random.range(0.75f, 1.3f);
    const int n = (int)Sounds.size();
    if (n > 1)
        while (r == prev) r = random.rangeExclusive(0, n);
    prev = r;
    _source->PlayOneShot(Sounds[r]);
    Log::info("tag=" + other->tag + "name=" + other->name);
    if (_destroyAfterSound) Object::Destroy(this);
}

VX_COMPONENT(HitSound)

}  // namespace vx
