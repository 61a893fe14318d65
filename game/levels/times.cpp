/*
 * Loads LevelNum once the level has run long enough; requested_ keeps later frames from asking
 * again.
 */
#include "game/levels/times.h"

#include "engine/io/register.h"

namespace vx {

void Times::Update() {
    if (requested_ || Time::timeSinceLevelLoad() < 15.f) return;
    requested_ = true;
    SceneManager::LoadScene(LevelNum);
}

VX_COMPONENT(Times)

}  // namespace vx
