#include "game/levels/cheats.h"

#include "engine/io/register.h"

namespace vx {

// Free slots are stepped over, and nothing happens past either end of the list.
void Cheats::step(int by) {
    auto& list = Engine::current().buildList();
    for (int b = SceneManager::GetActiveScene().buildIndex + by; b >= 0 && b < (int)list.size(); b += by)
        if (!list[(size_t)b].empty()) {
            SceneManager::LoadScene(b);
            return;
        }
}

void Cheats::Next() { step(1); }
void Cheats::Previous() { step(-1); }

VX_COMPONENT(Cheats)

}  // namespace vx
