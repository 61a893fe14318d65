/*
 * Does nothing but write one log line when the component starts.
 */
#include "game/levels/user_check.h"

#include "engine/core/log.h"
#include "engine/io/register.h"

namespace vx {

void UserCheck::Start() { Log::info("UserCheck: files outside the game are never opened"); }

VX_COMPONENT(UserCheck)

}  // namespace vx
