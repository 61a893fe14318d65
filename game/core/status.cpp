#include "game/core/status.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/io/register.h"
#include "engine/ui/text.h"

namespace vx {

void Status::Update() {
    // Real time: at a time scale of 0 the scaled frame time would sink to nothing.
    deltaTime += (Time::unscaledDeltaTime() - deltaTime) * 0.1f;
    if (text1) {
        char scale[32];
        std::snprintf(scale, sizeof scale, "%g", Time::timeScale());
        text1->text = std::string("time scale : ") + scale;
    }
    if (text2) text2->text = std::to_string((int)std::ceil(1.f / std::max(deltaTime, 1e-4f)));
}

VX_COMPONENT(Status)

}  // namespace vx
