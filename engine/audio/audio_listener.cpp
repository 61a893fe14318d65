/*
 * Keeps one shared list of listeners, filled by OnEnable and emptied by OnDisable and the
 * destructor.
 */
#include "engine/audio/audio_listener.h"

#include "engine/core/enabled_list.h"
#include "engine/io/register.h"

namespace vx {

VX_COMPONENT(AudioListener)

namespace {
EnabledList<AudioListener>& listeners() {
    // Never deleted, so a listener destroyed during static teardown can still remove itself.
    static auto* l = new EnabledList<AudioListener>;
    return *l;
}
}  // namespace

AudioListener::~AudioListener() { listeners().remove(this); }
void AudioListener::OnEnable() { listeners().add(this); }
void AudioListener::OnDisable() { listeners().remove(this); }
const std::vector<AudioListener*>& AudioListener::enabled() { return listeners().items(); }

}  // namespace vx
