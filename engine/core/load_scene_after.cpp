/*
 * Counts its own updates and loads `scene` when the count equals `frames`.
 */
#include "engine/core/load_scene_after.h"

#include "engine/core/register.h"

namespace vx {

void LoadSceneAfter::Update() {
    if (++seen_ == frames) SceneManager::LoadScene(scene);
}

VX_COMPONENT(LoadSceneAfter)

}  // namespace vx
