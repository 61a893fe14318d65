#pragma once
// A wall that keeps count: deaths, jumps and restarts, ever.
#include "engine/core/engine.h"

namespace vx {

class Text;

class Statistics : public Component {
public:
    void Start() override;
    void Update() override;

private:
    void lookUp();
    Ref<Text> txt;
    std::string words[3];
    bool looked_ = false;
};

}  // namespace vx
