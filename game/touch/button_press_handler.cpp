/*
 * Registers the component, whose pointer handlers only invoke the bound events.
 */
#include "game/touch/button_press_handler.h"

#include "engine/io/register.h"

namespace vx {

VX_COMPONENT(ButtonPressHandler)

}  // namespace vx
