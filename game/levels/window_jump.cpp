/*
 * Start launches an endless coroutine that waits 0.3 seconds before each move of the desktop
 * window to freshly drawn coordinates.
 */
#include "game/levels/window_jump.h"

#include "engine/io/register.h"
#include "game/levels/outside.h"
#include "game/puzzles/code_lock.h"

namespace vx {

void WindowJump::Start() { StartCoroutine(jump()); }

Seq WindowJump::jump() {
    for (;;) {
        co_await wait(0.3);
        outside::desktop().moveWindow({lock::draw(-100, 99), lock::draw(-100, 99)});
    }
}

VX_COMPONENT(WindowJump)

}  // namespace vx
