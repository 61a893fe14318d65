/*
 * The volume is worked out once, at start, from this sound's share and the saved value.
 */
#include "game/audio/sound_effect.h"

#include "engine/io/register.h"
#include "game/audio/saved_volume.h"

namespace vx {

void SoundEffect::Awake() { _source = GetComponent<AudioSource>(); }

void SoundEffect::Start() {
    if (_source) _source->volume = _localVolume * SavedVolume();
}

VX_COMPONENT(SoundEffect)

}  // namespace vx
