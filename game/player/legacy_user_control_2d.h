#pragma once
// Drives a LegacyCharacter2D from the virtual-axis layer.
#include <string>

#include "game/player/legacy_character_2d.h"

namespace vx {

class LegacyUserControl2D : public Component {
public:
    void Awake() override;
    // A press is seen in the frame it happens; the physics step, which a frame may
    // run none or several of, takes it from here exactly once.
    void Update() override;
    void FixedUpdate() override;

    template <class V> void fields(V&) {}

protected:
    virtual const char* axis() const { return "Horizontal"; }

    Ref<LegacyCharacter2D> m_Character;
    bool m_Jump = false;
};

}  // namespace vx
