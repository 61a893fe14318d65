#pragma once
// Drives an OnScreenChar from the virtual-axis layer; left Control crouches.
#include "game/player/on_screen_char.h"

namespace vx {

class OnScreenCtrl : public Component {
public:
    void Awake() override;
    void Update() override;

    template <class V> void fields(V&) {}

protected:
    Ref<OnScreenChar> m_Character;
    bool m_Jump = false;
};

}  // namespace vx
