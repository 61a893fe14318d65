/*
 * Sets the volume once, at Start; a later change of the saved value is not followed here.
 */
#include "game/audio/helper.h"

#include "engine/audio/audio_source.h"
#include "engine/io/register.h"
#include "game/audio/saved_volume.h"

namespace vx {

void Helper::Start() {
    if (auto* source = GetComponent<AudioSource>()) source->volume = SavedVolume();
}

VX_COMPONENT(Helper)

}  // namespace vx
