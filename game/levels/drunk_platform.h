#pragma once
// A platform that blinks: there for `_time` seconds, gone for as long, forever.
#include "engine/core/engine.h"

namespace vx {

class DrunkPlatform : public Component {
public:
    float _time = 1;
    template <class V> void fields(V& v) { v("_time", _time); }
    void Start() override;

private:
    Seq blink();
    void show(bool on);
};

}  // namespace vx
