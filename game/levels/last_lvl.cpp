#include "game/levels/last_lvl.h"

#include "engine/io/register.h"
#include "engine/core/player_prefs.h"
#include "game/settings/prefs_x.h"
#include "game/levels/scene_names.h"

namespace vx {

void LastLvl::Awake() { StartCoroutine(open()); }

Seq LastLvl::open() {
    co_await wait(0.1);
    PlayerPrefsX::SetBool("Grided", false);
    PlayerPrefsX::SetBool("GridVisited", false);
    // A level the build list lacks would leave the player on the loading screen.
    if (!SceneManager::LoadScene(PlayerPrefs::GetInt("loadlvl"))) SceneManager::LoadScene(Scenes::Menu);
}

VX_COMPONENT(LastLvl)

}  // namespace vx
