/*
 * Registers UserControl2Dinvert, which differs from its base in the axis name it returns.
 */
#include "game/player/user_control_2d_invert.h"

#include "engine/io/register.h"

namespace vx {

VX_COMPONENT(UserControl2Dinvert)

}  // namespace vx
