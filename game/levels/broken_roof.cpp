/*
 * Counts the player's airborne entries into the trigger and lowers the roof a little on each,
 * until the tenth frees it to fall. Awake finds the audio sources and the player movement, Start
 * mutes the ceiling and starts the dust loop, and the tenth hit undoes both and disables the
 * component.
 */
#include "game/levels/broken_roof.h"

#include "engine/core/log.h"
#include "engine/io/register.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "game/player/player_movement.h"

namespace vx {

void BrokenRoof::Awake() {
    source = GetComponent<AudioSource>();
    if (Transform* t = transform().Find("Audio Source")) source2 = t->gameObject->GetComponent<AudioSource>();
    _playerMovement = FindObjectOfType<PlayerMovement>();
    if (!_playerMovement) Log::warning("BrokenRoof: no player movement in the scene; the roof cannot be hit");
    if ((int)RoofSounds.size() < kHits) Log::warning("BrokenRoof: fewer than ten roof sounds; the missing hits are silent");
}

void BrokenRoof::Start() {
    muteCeiling(true);
    dust_ = StartCoroutine(dust());
}

void BrokenRoof::muteCeiling(bool on) {
    for (auto& g : Celling)
        if (g)
            for (auto* s : g->GetComponents<AudioSource>()) s->mute = on;
}

Seq BrokenRoof::dust() {
    auto& r = Engine::current().random;
    for (;;) {
        co_await wait(r.rangeInclusive(1, 4));
        if (Pref) Instantiate(*Pref, Vec3(r.range(-4, 4), 6.2f, 0));
        if (source2) {
            source2->panStereo = r.range(-0.145f, 0.145f);
            source2->pitch = r.range(0.75f, 2);
            if (ParticeSound) source2->PlayOneShot(ParticeSound);
        }
    }
}

void BrokenRoof::play(int i) {
    if (source && i < (int)RoofSounds.size() && RoofSounds[(size_t)i]) source->PlayOneShot(RoofSounds[(size_t)i]);
}

// An entry made while grounded is not a hit, so walking through the trigger leaves the count
// alone.
void BrokenRoof::OnTriggerEnter2D(Collider2D& other) {
    if (!other.gameObject->CompareTag("Player") || !_playerMovement || _playerMovement->isGrounded) return;
    if (count >= kHits) return;
    ++count;
    if (count < kHits) {
        play(count - 1);
        // The drop grows with the count: hits 1 to 9 lower it by 0.01 to 0.09, 0.45 in all, and
        // the tenth adds 0.05.
        if (Roof) Roof->transform.Translate({0, -count * 0.01f, 0}, true);
        Log::info(std::to_string(count - 1));
        return;
    }
    if (Roof) {
        Roof->transform.Translate({0, -0.05f, 0}, true);
        Roof->transform.Rotate({0, 0, 1});
        // With the constraints lifted the body can move and turn; waking it matters if it went to
        // sleep while held.
        if (auto* body = Roof->GetComponent<Rigidbody2D>()) {
            body->setConstraints(RigidbodyConstraints2D::None);
            body->WakeUp();
        }
    }
    muteCeiling(false);
    for (auto& g : Bad)
        if (g) Destroy(g.get());
    play(kHits - 1);
    // The loop in dust() has no exit of its own, so it is stopped by its handle.
    StopCoroutine(dust_);
    setEnabled(false);
}

VX_COMPONENT(BrokenRoof)

}  // namespace vx
