#include "game/audio/saved_volume.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/player_prefs.h"

namespace vx {

namespace {
constexpr float kFirstRunVolume = 0.8f;
}  // namespace

float SavedVolume() {
    const float v = PlayerPrefs::GetFloat("volume", kFirstRunVolume);
    if (std::isnan(v)) {
        // Fades read it every frame: one line is enough.
        static bool told = false;
        if (!told) Log::warning("the saved \"volume\" is not a number; using 0.8");
        told = true;
        return kFirstRunVolume;
    }
    return std::clamp(v, 0.f, 1.f);
}

}  // namespace vx
