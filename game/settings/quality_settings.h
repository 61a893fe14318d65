#pragma once
// Shows whether the game draws at full or reduced render resolution, and turns the
// reduction off the moment the slider reaches its top.
#include "engine/core/engine.h"

namespace vx {

class Slider;

class QualitySettings : public Component {
public:
    Ref<GameObject> Normal, Simple;
    Ref<Slider> slidan;

    template <class V> void fields(V& v) {
        v("Normal", Normal);
        v("Simple", Simple);
        v("slidan", slidan);
        v.method("Check", &QualitySettings::Check);
    }
    void Start() override;
    void Check();

private:
    void show(bool full);
};

}  // namespace vx
