#include "engine/audio/audio_listener.h"

#include "engine/core/register.h"

namespace vx {

VX_COMPONENT(AudioListener)

}  // namespace vx
