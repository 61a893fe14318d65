/*
 * Looks for one file in the data folder on the first update, then closes the scene's door or, if
 * the file is gone, writes "Deleted!" and opens it.
 */
#include "game/levels/game_check.h"

#include <filesystem>

#include "engine/io/register.h"
#include "game/levels/outside.h"
#include "game/puzzles/code_lock.h"

namespace vx {

void GameCheck::Start() {
    door = lock::sceneDoor();
    path = outside::inDataFolder("Joymoor.exe").string();
}

void GameCheck::Update() {
    std::error_code ec;
    // symlink_status does not follow links, so a link by that name counts as present even if its
    // target is missing.
    if (!path.empty() && std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
        if (door) door->Close();
    } else {
        if (img) img->text = "Deleted!";
        lock::open(door.get(), false);
    }
    setEnabled(false);
}

VX_COMPONENT(GameCheck)

}  // namespace vx
