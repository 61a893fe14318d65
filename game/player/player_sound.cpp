/*
 * Plays clips on one source and times footsteps by adding up frame time; a missing source, clip or
 * step list just gives silence.
 */
#include "game/player/player_sound.h"

#include "engine/io/register.h"

namespace vx {

void PlayerSound::PlaySound(const Asset<AudioClip>& clip) {
    if (_source && clip) _source->PlayOneShot(clip);
}

void PlayerSound::PlayStep() {
    if (!_stepSounds.empty()) PlaySound(Engine::current().random.pick(_stepSounds));
}

void PlayerSound::Walk(bool walking) {
    if (!walking || _stepInterval <= 0) {
        // Starting half full, an interval of 0.25 gives the first step after 0.125 seconds.
        _stepTimer = _stepInterval * 0.5f;
        return;
    }
    _stepTimer += Time::deltaTime();
    if (_stepTimer < _stepInterval) return;
    // Subtracting keeps the overshoot, so 0.26 leaves 0.01 and the rhythm does not drift.
    _stepTimer -= _stepInterval;
    PlayStep();
}

VX_COMPONENT(PlayerSound)

}  // namespace vx
