#pragma once
#include "engine/core/engine.h"

namespace vx {

class Text;

// A debug overlay: the time scale and the frame rate.
class Status : public Component {
public:
    Ref<Text> text1, text2;
    float deltaTime = 0;  // smoothed frame time, real seconds
    template <class V> void fields(V& v) {
        v("text1", text1);
        v("text2", text2);
        v("deltaTime", deltaTime);
    }
    void Update() override;
};

}  // namespace vx
