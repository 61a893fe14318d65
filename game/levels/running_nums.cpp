/*
 * Shows a counter that starts at random and wraps from max to min.
 */
#include "game/levels/running_nums.h"

#include "engine/io/register.h"
#include "engine/ui/text.h"

namespace vx {

// When max is not above min, the number stays at min.
void RunningNums::Start() { cur = max > min ? Engine::current().random.rangeExclusive(min, max) : min; }

void RunningNums::LateUpdate() {
    if (txt) txt->text = std::to_string(cur);
    cur = cur >= max ? min : cur + 1;
}

VX_COMPONENT(RunningNums)

}  // namespace vx
