/*
 * Tests for a null material before asking it for the property, since both that question and the
 * second warning dereference it; the colour is written only when both checks pass.
 */
#include "game/settings/material_color_updater.h"

#include "engine/core/log.h"
#include "engine/render/material.h"

namespace vx {

void MaterialColorUpdater::SetMaterialColor(Material* mat, const std::string& propertyName, Color color) {
    if (!mat) {
        Log::warning("MaterialColorUpdater: Target material is null!");
        return;
    }
    if (!mat->HasProperty(propertyName)) {
        Log::warning("MaterialColorUpdater: Property " + propertyName + " not found on material " + mat->name + "!");
        return;
    }
    mat->SetColor(propertyName, color);
}

}  // namespace vx
