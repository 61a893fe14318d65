#pragma once
// Drives a StrongBySize exactly as OnScreenCtrl drives its character.
#include "game/player/on_screen_ctrl.h"

namespace vx {

class StrongControl : public OnScreenCtrl {
public:
    template <class V> void fields(V& v) { OnScreenCtrl::fields(v); }
};

}  // namespace vx
