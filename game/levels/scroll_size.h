#pragma once
// Grows and shrinks its object with the mouse wheel, or by steps from the phone's
// "+" and "-" buttons, between two sizes.
#include "engine/core/engine.h"

namespace vx {

class ScrollSize : public Component {
public:
    float size = 1;
    float Min = 0, Max = 0, Sensitivity = 0;
    float stageSize = 0.1f;  // one button step, in wheel notches

    template <class V> void fields(V& v) {
        v("size", size);
        v("Min", Min);
        v("Max", Max);
        v("Sensitivity", Sensitivity);
        v("stageSize", stageSize);
    }

    void Update() override;
    void ScrollUp() { resize(size + stageSize * Sensitivity); }
    void ScrollDown() { resize(size - stageSize * Sensitivity); }

private:
    void resize(float to);
};

}  // namespace vx
