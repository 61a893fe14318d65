// The shared rule-suite components, registered once for every suite.
#include "tests/engine/core/rules_world.h"

#include "engine/io/register.h"

namespace vx::test {

VX_COMPONENT(Recorder)
VX_COMPONENT(Linker)
VX_COMPONENT(Designer)

}  // namespace vx::test
