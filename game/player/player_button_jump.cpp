/*
 * Registers the component; moving and turning come from PlayerController.
 */
#include "game/player/player_button_jump.h"

#include "engine/io/register.h"

namespace vx {

VX_COMPONENT(PlayerButtonJump)

}  // namespace vx
