/*
 * Chooses between two objects by the stored width at start. Check later moves one way only, from
 * reduced to full: at the slider's maximum it shows the full state, switches off the main camera's
 * effect and disables this component.
 */
#include "game/settings/quality_settings.h"

#include "engine/core/player_prefs.h"
#include "engine/io/register.h"
#include "engine/render/camera.h"
#include "engine/render/image_effects.h"
#include "engine/ui/slider.h"

namespace vx {

void QualitySettings::Start() { show(PlayerPrefs::GetInt("ResWidth") >= 1920); }

void QualitySettings::Check() {
    if (!slidan || slidan->value() < slidan->maxValue) return;
    show(true);
    if (Camera* cam = Camera::main())
        if (auto* fx = cam->GetComponent<LowResolutionEffect>()) fx->setEnabled(false);
    setEnabled(false);
}

void QualitySettings::show(bool full) {
    if (Normal) Normal->SetActive(full);
    if (Simple) Simple->SetActive(!full);
}

VX_COMPONENT(QualitySettings)

}  // namespace vx
