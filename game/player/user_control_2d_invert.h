#pragma once
// Drives a LegacyCharacter2D with left and right swapped.
#include "game/player/legacy_user_control_2d.h"

namespace vx {

class UserControl2Dinvert : public LegacyUserControl2D {
public:
    template <class V> void fields(V& v) { LegacyUserControl2D::fields(v); }

protected:
    const char* axis() const override { return "AntiHorizontal"; }
};

}  // namespace vx
