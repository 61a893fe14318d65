#include "game/levels/real_time.h"

#include "engine/core/log.h"
#include "engine/core/player_prefs.h"
#include "engine/io/register.h"
#include "engine/ui/slider.h"
#include "game/audio/music_manager.h"

namespace vx {

void RealTime::Start() {
    slider = GetComponent<Slider>();
    if (!slider) {
        Log::warning("RealTime: no slider on " + name());
        return;
    }
    slider->setValue(PlayerPrefs::GetFloat(playerPref, 0));
}

void RealTime::Change() {
    if (!slider) return;
    PlayerPrefs::SetFloat(playerPref, slider->value());
    if (source) source->volume = slider->value();
    // The music lives in the start-up scene, out of reach of a settings page's
    // fields, and plays at its own volume times the saved one.
    else if (playerPref == "volume")
        if (MusicManager* music = MusicManager::current()) music->followSavedVolume();
}

VX_COMPONENT(RealTime)

}  // namespace vx
