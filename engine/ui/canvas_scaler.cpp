/*
 * Registers CanvasScaler as a component through the VX_COMPONENT macro.
 */
#include "engine/ui/canvas_scaler.h"

#include "engine/io/register.h"

namespace vx {
VX_COMPONENT(CanvasScaler)
}  // namespace vx
