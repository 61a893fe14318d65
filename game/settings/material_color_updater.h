#pragma once
// The one way the theme components write a colour into a material: a missing
// material or property is a warning and changes nothing.
#include <string>

#include "engine/core/math.h"

namespace vx {

class Material;

class MaterialColorUpdater {
public:
    static void SetMaterialColor(Material* mat, const std::string& propertyName, Color color);
};

}  // namespace vx
