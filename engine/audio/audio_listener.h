#pragma once
// The ears of the scene, usually on the camera. Sources placed in the world are
// heard from its position; filters on its object work on the whole mix.
#include "engine/core/object.h"

namespace vx {

class AudioListener : public Component {};

}  // namespace vx
