/*
 * Registers GraphicRaycaster as a component, which carries no fields.
 */
#include "engine/ui/graphic_raycaster.h"

#include "engine/io/register.h"

namespace vx {
VX_COMPONENT(GraphicRaycaster)
}  // namespace vx
