/*
 * Ties the switch to InvokeJump() and not Jump(), so buffered and grace-period jumps switch too,
 * while a press that gives no jump does not.
 */
#include "game/player/player_switch.h"

#include "engine/io/register.h"

namespace vx {

void PlayerSwitch::Awake() {
    PlayerMovement::Awake();
    _dimension = FindObjectOfType<Dimension>(true);
}

void PlayerSwitch::InvokeJump() {
    PlayerMovement::InvokeJump();
    if (_dimension) _dimension->SwitchDimension();
}

VX_COMPONENT(PlayerSwitch)

}  // namespace vx
