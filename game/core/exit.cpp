/*
 * Passes a button's press on to the engine as a quit request.
 */
#include "game/core/exit.h"

#include "engine/io/register.h"

namespace vx {

void Exit::Goodbye() { Engine::current().requestQuit(); }

VX_COMPONENT(Exit)

}  // namespace vx
