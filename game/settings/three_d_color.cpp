/*
 * Writes the saved theme colours into the listed materials once, at Awake, with the second colour
 * in the first property and the first colour in the second. The single extra material receives
 * only the first colour.
 */
#include "game/settings/three_d_color.h"

#include "engine/io/register.h"
#include "game/settings/material_color_updater.h"
#include "game/settings/theme_colors.h"

namespace vx {

void ThreeDColor::Awake() {
    const Color c1 = Theme::saved("Col1"), c2 = Theme::saved("Col2");
    for (const Asset<Material>& m : mats) {
        MaterialColorUpdater::SetMaterialColor(m.get(), Theme::kProperty1, c2);
        MaterialColorUpdater::SetMaterialColor(m.get(), Theme::kProperty2, c1);
    }
    if (another) MaterialColorUpdater::SetMaterialColor(another.get(), Theme::kProperty2, c1);
}

VX_COMPONENT(ThreeDColor)

}  // namespace vx
