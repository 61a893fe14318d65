/*
 * Plays a random clip on being enabled.
 */
#include "game/audio/play_random.h"

#include "engine/audio/audio_source.h"
#include "engine/io/register.h"

namespace vx {

void PlayRandom::OnEnable() {
    auto* source = GetComponent<AudioSource>();
    if (!source || Sounds.empty()) return;
    source->PlayOneShot(Engine::current().random.pick(Sounds));
    // Reached only once a clip was started: without a source or sounds the component stays
    // enabled.
    if (Once) setEnabled(false);
}

VX_COMPONENT(PlayRandom)

}  // namespace vx
