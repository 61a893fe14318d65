#pragma once
#include "engine/core/engine.h"

namespace vx {

// A level that moves on by itself after 15 seconds.
class Times : public Component {
public:
    std::string LevelNum = "Level9";
    template <class V> void fields(V& v) { v("LevelNum", LevelNum); }
    void Update() override;

private:
    bool requested_ = false;
};

}  // namespace vx
