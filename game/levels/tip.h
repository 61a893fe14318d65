#pragma once
// The text of the hint panel: the level's own tip, "tip_<scene>_1".
#include <string>

#include "engine/core/engine.h"
#include "engine/ui/text.h"

namespace vx {

class Tip : public Component {
public:
    std::string key;  // shown where the level has no tip of its own
    Ref<Text> txt;

    template <class V> void fields(V& v) { v("key", key); }
    void Start() override;

    // "tip_" + the scene name in lower case with "_" for each space + "_1".
    static std::string levelKey(const std::string& scene);
};

}  // namespace vx
