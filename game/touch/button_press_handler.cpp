#include "game/touch/button_press_handler.h"

#include "engine/core/register.h"

namespace vx {

VX_COMPONENT(ButtonPressHandler)

}  // namespace vx
