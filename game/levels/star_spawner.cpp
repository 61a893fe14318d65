/*
 * Start scatters the listed stars once, then launches an endless coroutine that creates a falling
 * star after each random wait.
 */
#include "game/levels/star_spawner.h"

#include "engine/audio/audio_source.h"
#include "engine/io/register.h"
#include "engine/render/animator.h"
#include "game/levels/move.h"
#include "game/levels/rotate.h"

namespace vx {

void StarSpawner::Start() {
    if (GameObject* m = GameObject::Find("MusicManager"))
        if (auto* s = m->GetComponent<AudioSource>()) s->spatialBlend = 1;
    auto& r = Engine::current().random;
    for (auto& star : Stars) {
        if (!star) continue;
        // Separate speeds keep the stars from animating in step.
        if (auto* a = star->GetComponent<Animator>()) a->speed = r.range(0.5f, 1.33f);
        // Only x and y are drawn; z is kept so that each star stays at its own depth.
        star->transform.setPosition({r.range(-9.55f, 9.55f), r.range(40, 72.5f), star->transform.position().z});
    }
    StartCoroutine(falling());
}

Seq StarSpawner::falling() {
    auto& r = Engine::current().random;
    for (;;) {
        co_await wait(r.rangeInclusive(1, 3));
        // The wait comes before this check, so a missing prefab cannot turn the loop into one that
        // never yields.
        if (!FallingStar) continue;
        GameObject* star = Instantiate(*FallingStar, Vec3(r.range(-9.55f, 9.55f), 70, 0));
        // One draw sets both fall and spin, so faster stars also turn faster: k = 3 gives SpeedY
        // -0.3 and Speed 4.2.
        const int k = r.rangeInclusive(1, 6);
        if (auto* m = star->GetComponent<Move>()) m->SpeedY = -k / 10.f;
        if (Transform* s = star->transform.Find("Sprite"))
            if (auto* spin = s->gameObject->GetComponent<Rotate>()) spin->Speed = 1.4f * k;
    }
}

VX_COMPONENT(StarSpawner)

}  // namespace vx
