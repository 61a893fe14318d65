/*
 * Decides whether a collider staying in this trigger kills the player, then runs one of two
 * deaths. The plain death destroys the parent object, spawns particles and counts at once. The
 * electric one holds the player still, waits for a sound, reloads the level and then counts.
 * killing_ is set before either begins and is not cleared here, so one component starts at most
 * one death.
 */
#include "game/levels/player_death.h"

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/io/register.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/render/animator.h"
#include "game/levels/death_zone.h"
#include "game/levels/restart.h"
#include "game/player/player_controller.h"

namespace vx {

void PlayerDeath::Start() {
    if (!Player) Player = GameObject::FindWithTag("Player");
}

bool PlayerDeath::playerGrounded() const {
    auto* controller = Player ? Player->GetComponent<PlayerController>() : nullptr;
    return controller && controller->IsGrounded();
}

// A set ObjTag filters first. Away from the head that match is enough, and an empty tag kills
// nothing. On the head the other object also needs a body with gravity above zero that is not
// kinematic.
bool PlayerDeath::kills(const GameObject& other) const {
    const bool head = gameObject->name == "HeadCollider";
    if (!ObjTag.empty() && other.tag != ObjTag) return false;
    if (!head) return !ObjTag.empty();
    auto* body = other.GetComponent<Rigidbody2D>();
    if (!body || body->gravityScale() <= 0) return false;
    if (ObjTag.empty()) {
        Log::info(enumNames(RigidbodyType2D{})[(size_t)body->bodyType()]);
        // With no tag to narrow things down, only a Dynamic body counts.
        if (body->bodyType() != RigidbodyType2D::Dynamic) return false;
    } else if (body->isKinematic()) {
        return false;
    }
    return playerGrounded();
}

void PlayerDeath::OnTriggerStay2D(Collider2D& other) {
    // Several colliders staying in one step would each start a death before the
    // switched-off collider takes effect.
    if (killing_ || !kills(*other.gameObject)) return;
    killing_ = true;
    if (auto* box = GetComponent<BoxCollider2D>()) box->setEnabled(false);
    if (Electricity) {
        StartCoroutine(shock());
        return;
    }
    const Vec3 at = transform().position();
    // The position is read first because the parent is about to go. With no parent nothing is
    // destroyed, yet the death still counts.
    if (Transform* parent = transform().parent()) Object::Destroy(parent->gameObject);
    if (Particles) Instantiate(*Particles, at);
    addDeath();
}

Seq PlayerDeath::shock() {
    // Stays zero when there is no player, audio source or clip, so the reload does not wait for a
    // sound.
    float length = 0;
    if (Player) {
        if (auto* c = Player->GetComponent<PlayerController>()) c->setEnabled(false);
        if (auto* body = Player->GetComponent<Rigidbody2D>()) body->setConstraints(RigidbodyConstraints2D::FreezeAll);
        if (auto* animator = Player->GetComponent<Animator>()) {
            animator->SetBool("Ground", true);
            animator->SetBool("Electro", true);
        }
        auto* source = Player->GetComponent<AudioSource>();
        if (source && !DeathSounds.empty()) {
            const auto& clip = Engine::current().random.pick(DeathSounds);
            source->PlayOneShot(clip);
            if (clip) length = clip->length();
        }
    }
    co_await wait(length);
    restartLevel();
    addDeath();
}

VX_COMPONENT(PlayerDeath)

}  // namespace vx
