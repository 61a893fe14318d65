#pragma once
// The render-resolution slider: shows "ResWidth" and stores the width and its
// 16:9 height as the slider moves.
#include "engine/core/engine.h"

namespace vx {

class Slider;

class QualityGet : public Component {
public:
    template <class V> void fields(V& v) { v.method("Save", &QualityGet::Save); }
    void Start() override;
    void Save();
    // The stored height for a slider value: width x 9 / 16, halves to even.
    static int heightFor(float width);

private:
    Ref<Slider> slider_;
};

}  // namespace vx
