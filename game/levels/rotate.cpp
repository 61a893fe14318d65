/*
 * Turns the object by Speed per tuned frame: Speed 2 at 30 fps gives 4 degrees.
 */
#include "game/levels/rotate.h"

#include "engine/io/register.h"
#include "game/levels/per_frame.h"

namespace vx {

void Rotate::Update() { transform().Rotate({0, 0, Speed * tunedFrames()}); }

VX_COMPONENT(Rotate)

}  // namespace vx
