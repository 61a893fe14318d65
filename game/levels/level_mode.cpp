/*
 * Maps a level number to its scene's build index by a fixed offset per mode, and cuts a level's
 * name from a scene path.
 */
#include "game/levels/level_mode.h"

#include "engine/core/engine.h"

namespace vx::LevelSlots {

int buildIndex(LevelMode mode, int number) {
    return number + (mode == LevelMode::EXTRA ? 102 : mode == LevelMode::SECRET ? 112 : 2);
}

std::string levelName(int b) {
    std::string path = SceneManager::GetScenePathByBuildIndex(b);
    // The folder goes first, so a dot in a folder name cannot cut the name short.
    if (auto slash = path.find_last_of('/'); slash != std::string::npos) path.erase(0, slash + 1);
    // A name without a dot is kept whole.
    if (auto dot = path.find_last_of('.'); dot != std::string::npos) path.erase(dot);
    return path;
}

}  // namespace vx::LevelSlots
