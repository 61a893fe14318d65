#include "game/player/strong_control.h"

#include "engine/core/register.h"

namespace vx {

VX_COMPONENT(StrongControl)

}  // namespace vx
