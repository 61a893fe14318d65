#include "game/player/player_button_jump.h"

#include "engine/core/register.h"

namespace vx {

VX_COMPONENT(PlayerButtonJump)

}  // namespace vx
