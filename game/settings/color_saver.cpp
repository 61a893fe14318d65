/*
 * Start replaces an indistinguishable pair of saved colours with white and black before painting,
 * and changes only what is painted: the colours in the store stay as they were.
 */
#include "game/settings/color_saver.h"

#include "engine/io/register.h"
#include "game/settings/material_color_updater.h"
#include "game/settings/theme_colors.h"

namespace vx {

void ColorSaver::Start() {
    Color c1 = Theme::saved("Col1"), c2 = Theme::saved("Col2");
    if (Theme::sameColor(c1, c2)) {
        c1 = Color::white();
        c2 = Color::black();
    }
    MaterialColorUpdater::SetMaterialColor(shdr.get(), Theme::kProperty1, c1);
    MaterialColorUpdater::SetMaterialColor(shdr.get(), Theme::kProperty2, c2);
    Theme::paintMaterials(c1, c2);
}

VX_COMPONENT(ColorSaver)

}  // namespace vx
