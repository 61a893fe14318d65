/*
 * Writes the saved first theme colour once, at start, into the material's _Color property through
 * the shared checked setter.
 */
#include "game/settings/particles_material.h"

#include "engine/io/register.h"
#include "game/settings/material_color_updater.h"
#include "game/settings/theme_colors.h"

namespace vx {

void ParticlesMaterial::Start() { MaterialColorUpdater::SetMaterialColor(target.get(), "_Color", Theme::saved("Col1")); }

VX_COMPONENT(ParticlesMaterial)

}  // namespace vx
