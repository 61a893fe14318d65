#pragma once
#include "engine/core/engine.h"

namespace vx {

// The loading scene's one job: open the level the level select chose ("loadlvl").
class LastLvl : public Component {
public:
    void Awake() override;

private:
    Seq open();
};

}  // namespace vx
