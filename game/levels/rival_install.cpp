/*
 * Tries once to write a short text file into the data folder, remembers the attempt in the
 * preferences and shows the path while that name exists.
 */
#include "game/levels/rival_install.h"

#include <cstdio>
#include <filesystem>

#include "engine/core/player_prefs.h"
#include "engine/io/register.h"
#include "game/levels/outside.h"

namespace vx {

namespace {
constexpr const char* kPlacedKey = "rival_placed";
}

void RivalInstall::Start() {
    if (!outside::desktop().offers(Facility::Files)) return;
    const auto path = outside::inDataFolder("Joymoor.exe");
    if (path.empty()) return;
    if (PlayerPrefs::GetInt(kPlacedKey) != 1) {
        // "x": made only if nothing of that name is there, so nothing is ever overwritten.
        if (std::FILE* f = std::fopen(path.string().c_str(), "wx")) {
            std::fputs("Joymoor\n", f);
            std::fclose(f);
        }
        // Set even when the file could not be made, so a later visit does not try again.
        PlayerPrefs::SetInt(kPlacedKey, 1);
    }
    std::error_code ec;
    // The link itself is looked at, not its target, and the error code keeps a failed lookup from
    // throwing.
    if (where && std::filesystem::exists(std::filesystem::symlink_status(path, ec))) where->text = path.string();
}

VX_COMPONENT(RivalInstall)

}  // namespace vx
