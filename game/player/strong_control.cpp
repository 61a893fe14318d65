/*
 * Registers StrongControl as a component; its behaviour is inherited from OnScreenCtrl.
 */
#include "game/player/strong_control.h"

#include "engine/io/register.h"

namespace vx {

VX_COMPONENT(StrongControl)

}  // namespace vx
