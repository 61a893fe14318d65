/*
 * Watches the player's height and, once it is below -7, spawns the flesh prefab, lowers the brick
 * and returns the player to the position saved in Start.
 */
#include "game/levels/death_count.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/io/register.h"
#include "game/levels/death_zone.h"

namespace vx {

void DeathCount::Start() {
    player_ = GameObject::FindWithTag("Player");
    if (player_) pos_ = Vec2(player_->transform.position());
}

void DeathCount::Update() {
    if (!player_ || player_->transform.position().y >= -7) return;
    auto& random = Engine::current().random;
    if (flesh) Instantiate(*flesh, {random.range(-3.75f, -0.75f), -4, 0});
    // The brick sinks 0.5 per fall while it is above -5: from -4.8 it goes to -5.3, then stays
    // there without a rattle.
    if (brick && brick->transform.position().y > -5) {
        // Fewer clips than five: the rattle picks among those there are.
        const int clips = std::min<int>(5, (int)Chains.size());
        auto* source = brick->GetComponent<AudioSource>();
        if (clips > 0 && source) source->PlayOneShot(Chains[(size_t)random.rangeExclusive(0, clips)], 1);
        const Vec3 p = brick->transform.position();
        brick->transform.setPosition({0, p.y - 0.5f, p.z});
    }
    movePlayer(*player_, pos_);
}

VX_COMPONENT(DeathCount)

}  // namespace vx
