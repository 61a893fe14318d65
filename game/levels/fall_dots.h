#pragma once
// Seven rows of dots that fall into place one after another, half a second apart;
// then the code lock on the same object wakes.
#include "engine/core/engine.h"

namespace vx {

class FallDots : public Component {
public:
    std::vector<Ref<GameObject>> raws, ends;
    float transitionSpeed = 10;

    static constexpr int kRows = 7;
    static constexpr const char* kLock = "NumbersBulge";

    template <class V> void fields(V& v) {
        v("raws", raws);
        v("ends", ends);
        v("transitionSpeed", transitionSpeed);
    }
    void Start() override;
    void Update() override;

private:
    void step();
    int i = -1;
};

}  // namespace vx
