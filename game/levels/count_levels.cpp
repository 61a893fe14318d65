#include "game/levels/count_levels.h"

#include "engine/io/register.h"
#include "engine/ui/text.h"
#include "game/levels/level_mode.h"

namespace vx {

// Indices 2 to 108, as the tool always listed; a free slot shows as an empty line.
void CountLevels::Start() {
    if (!txt) return;
    for (int b = 2; b <= 108; ++b) txt->text += LevelSlots::levelName(b) + "\n";
}

VX_COMPONENT(CountLevels)

}  // namespace vx
