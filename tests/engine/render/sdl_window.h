#pragma once
// A hidden SDL window made the platform for one test. It opens before the engine
// and closes after it, so the GL context outlives the renderer.
#include "engine/core/log.h"
#include "engine/platform/sdl_platform.h"

namespace vx::test {

struct HiddenWindow {
    SdlPlatform* platform = nullptr;
    HiddenWindow() {
        Log::setQuiet(true);
        SdlPlatformOptions o;
        o.hidden = true;
        if (auto p = SdlPlatform::open(o)) {
            platform = p.get();
            setPlatform(std::move(p));
        }
    }
    ~HiddenWindow() { setPlatform(nullptr); }
};

}  // namespace vx::test
