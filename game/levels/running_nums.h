#pragma once
// A number that runs through min..max, one step a frame.
#include <cstdint>

#include "engine/core/engine.h"

namespace vx {

class Text;

class RunningNums : public Component {
public:
    uint8_t min = 0, max = 9;
    Ref<Text> txt;
    template <class V> void fields(V& v) {
        v("min", min);
        v("max", max);
        v("txt", txt);
    }
    void Start() override;
    void LateUpdate() override;

private:
    int cur = 0;
};

}  // namespace vx
