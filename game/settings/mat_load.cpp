/*
 * Looks up the property and the preference key from two enums and writes once, in Awake.
 */
#include "game/settings/mat_load.h"

#include "engine/io/register.h"
#include "game/settings/material_color_updater.h"

namespace vx {

void MatLoad::Awake() { MaterialColorUpdater::SetMaterialColor(target.get(), propertyName(col), Theme::saved(keyName(coltype))); }

VX_COMPONENT(MatLoad)

}  // namespace vx
