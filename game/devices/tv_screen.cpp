/*
 * Registers TVScreen as a component; it carries its channels and no logic.
 */
#include "game/devices/tv_screen.h"

#include "engine/io/register.h"

namespace vx {

VX_COMPONENT(TVScreen)

}  // namespace vx
