/*
 * Instantiates the component macro for Outline, whose logic sits inline in its header.
 */
#include "engine/ui/outline.h"

#include "engine/io/register.h"

namespace vx {
VX_COMPONENT(Outline)
}  // namespace vx
