#include "engine/ui/outline.h"

#include "engine/core/register.h"

namespace vx {
VX_COMPONENT(Outline)
}  // namespace vx
