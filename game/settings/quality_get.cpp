#include "game/settings/quality_get.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/player_prefs.h"
#include "engine/io/register.h"
#include "engine/ui/slider.h"

namespace vx {

void QualityGet::Start() {
    slider_ = GetComponent<Slider>();
    if (!slider_) {
        Log::warning("QualityGet: no slider on " + name());
        return;
    }
    // Showing the stored width is not a choice: nothing is written back.
    slider_->SetValueWithoutNotify((float)PlayerPrefs::GetInt("ResWidth"));
}

// nearbyint rounds in the default mode, to nearest with halves to even.
int QualityGet::heightFor(float width) { return (int)std::nearbyint(width * 0.0625f * 9.f); }

void QualityGet::Save() {
    if (!slider_) return;
    const float v = slider_->value();
    PlayerPrefs::SetInt("ResWidth", (int)std::nearbyint(v));
    PlayerPrefs::SetInt("ResHeight", heightFor(v));
}

VX_COMPONENT(QualityGet)

}  // namespace vx
