#pragma once
// On a LegacyCharacter2D: a jump from the ground flips gravity and the character.
#include "game/player/legacy_character_2d.h"

namespace vx {

class VVVVVV : public Component {
public:
    bool gravity = false;  // set: gravity pulls down now, the next press turns it up

    void Awake() override;
    void Update() override;

    template <class V> void fields(V& v) { v("gravity", gravity); }

protected:
    Ref<LegacyCharacter2D> player;
    Ref<Rigidbody2D> physx;
};

}  // namespace vx
