#include "game/levels/vk.h"

#include "engine/core/player_prefs.h"
#include "engine/io/register.h"

namespace vx {

void VK::Start() {
    // A player further on keeps their progress.
    if (PlayerPrefs::GetInt("lvl") < 25) PlayerPrefs::SetInt("lvl", 25);
}

VX_COMPONENT(VK)

}  // namespace vx
