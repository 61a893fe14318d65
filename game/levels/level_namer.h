#pragma once
// The small label in every level with its number ("Level 12", "Extra level 3").
#include "engine/core/engine.h"

namespace vx {

class Text;

class LevelNamer : public Component {
public:
    Ref<Text> txt;
    int mode = 0;  // 0 normal, 1 extra, 2 secret

    template <class V> void fields(V& v) {
        v("txt", txt);
        v("mode", mode);
    }

    void Start() override;
};

}  // namespace vx
