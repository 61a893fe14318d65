/*
 * Counts its own updates to trigger one scene load.
 */
#include "engine/io/load_scene_after.h"

#include "engine/io/register.h"

namespace vx {

void LoadSceneAfter::Update() {
    // Counts first, so 1 loads immediately and 0 never.
    if (++seen_ == frames) SceneManager::LoadScene(scene);
}

VX_COMPONENT(LoadSceneAfter)

}  // namespace vx
