#include "game/core/reset.h"

#include "engine/core/player_prefs.h"
#include "engine/io/register.h"
#include "game/levels/unlock_all_levels.h"
#include "game/settings/prefs_x.h"

namespace vx {

void Reset::Delete() {
    for (auto& k : bool_keys) PlayerPrefsX::SetBool(k, false);
    for (auto& k : int_keys) PlayerPrefs::SetInt(k, 0);
    PlayerPrefsX::SetBool("ResUse", false);
    PlayerPrefs::SetString("secret", "0000000000");
    PlayerPrefs::SetInt("lvl", 1);
    // Progress put aside by "Unlock All Levels" is progress too: kept, the next menu
    // would offer "Restore Levels" and bring back what the reset cleared.
    PlayerPrefs::DeleteKey(UnlockAllLevels::kSavedLvl);
    PlayerPrefs::DeleteKey(UnlockAllLevels::kSavedSecret);
    SceneManager::LoadScene("Preload");
}

VX_COMPONENT(Reset)

}  // namespace vx
