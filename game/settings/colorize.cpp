/*
 * Switches a camera's bloom and old-TV effects to match the stored flags; applyLooks is static so
 * that the settings switches can reapply them without a Colorize component.
 */
#include "game/settings/colorize.h"

#include "engine/io/register.h"
#include "engine/render/image_effects.h"
#include "game/settings/prefs_x.h"

namespace vx {

void Colorize::Awake() { applyLooks(gameObject); }

void Colorize::applyLooks(GameObject* g) {
    if (!g) return;
    if (auto* bloom = g->GetComponent<BloomEffect>()) bloom->setEnabled(PlayerPrefsX::GetBool("Bloom"));
    if (auto* arcade = g->GetComponent<OldTvEffect>()) arcade->setEnabled(PlayerPrefsX::GetBool("Arcade"));
}

VX_COMPONENT(Colorize)

}  // namespace vx
