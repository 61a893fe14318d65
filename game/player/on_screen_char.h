#pragma once
// An older character that crouches, jumps only when its on-screen button calls
// OnJump, and rides the platforms it stands on.
#include "game/player/legacy_character_base.h"

namespace vx {

class OnScreenChar : public LegacyCharacterBase {
public:
    void FixedUpdate() override;
    virtual void Move(float move, bool crouch, bool jump);
    void OnJump();
    void OnCollisionEnter2D(const Collision2D& c) override;
    void OnCollisionExit2D(const Collision2D& c) override;

    template <class V> void fields(V& v) {
        LegacyCharacterBase::fields(v);
        v.method("OnJump", &OnScreenChar::OnJump);
    }
};

}  // namespace vx
