#include "game/player/player_sound.h"

#include "engine/core/register.h"

namespace vx {

void PlayerSound::PlaySound(const Asset<AudioClip>& clip) {
    if (_source && clip) _source->PlayOneShot(clip);
}

void PlayerSound::PlayStep() {
    if (!_stepSounds.empty()) PlaySound(Engine::current().random.pick(_stepSounds));
}

VX_COMPONENT(PlayerSound)

}  // namespace vx
