#pragma once
// Scales a canvas: constant pixel size, every canvas pixel `scaleFactor` screen pixels.
#include "engine/core/object.h"

namespace vx {

enum class ScaleMode { ConstantPixelSize };
inline std::vector<const char*> enumNames(ScaleMode) { return {"ConstantPixelSize"}; }

class CanvasScaler : public Component {
public:
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;

    template <class V> void fields(V& v) {
        v("uiScaleMode", uiScaleMode);
        v("scaleFactor", scaleFactor);
    }
};

}  // namespace vx
