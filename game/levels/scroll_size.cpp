#include "game/levels/scroll_size.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/io/register.h"

namespace vx {

void ScrollSize::Update() { resize(size - input().GetAxis("Mouse ScrollWheel") * Sensitivity); }

// Depth stays 1: a flat zero would leave the object's transform with no inverse,
// and a 2D object has nothing to scale in depth anyway.
void ScrollSize::resize(float to) {
    size = std::clamp(to, Min, std::max(Min, Max));
    transform().localScale = {size, size, 1};
}

VX_COMPONENT(ScrollSize)

}  // namespace vx
