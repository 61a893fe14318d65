#pragma once
// A counter bumped by every change to how the world's objects hang together: objects
// made, destroyed or re-parented, siblings reordered, activation, components added,
// enabled or disabled. A cache of something built by walking the hierarchy (the
// interface's layout) compares it instead of walking again.
#include <cstdint>

namespace vx {

uint64_t hierarchyStamp();
void hierarchyChanged();

}  // namespace vx
